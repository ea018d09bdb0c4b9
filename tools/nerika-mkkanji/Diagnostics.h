#pragma once
// Warnings and errors of one run, written as they come; errors make the run fail.
#include <ostream>
#include <string>
#include <string_view>

class Diagnostics {
public:
    explicit Diagnostics(std::ostream& out) : m_out(out) {}

    void Warning(std::string_view message);
    void Error(std::string_view message);
    // "FILE:LINE: " + message.
    void WarningAt(const std::string& file, int line, std::string_view message);
    void ErrorAt(const std::string& file, int line, std::string_view message);
    void Note(std::string_view message);

    int ErrorCount() const { return m_errors; }
    int WarningCount() const { return m_warnings; }

private:
    std::ostream& m_out;
    int m_errors = 0;
    int m_warnings = 0;
};
