/*
 * Writes each message to the stream at once as one line and counts warnings and errors separately;
 * notes are not counted.
 */
#include "tools/nerika-mkkanji/Diagnostics.h"

namespace {
constexpr std::string_view kTool = "nerika-mkkanji: ";
}

void Diagnostics::Warning(std::string_view message) {
    ++m_warnings;
    m_out << kTool << "warning: " << message << '\n';
}

void Diagnostics::Error(std::string_view message) {
    ++m_errors;
    m_out << kTool << "error: " << message << '\n';
}

// Starts with the place instead of the tool's name, for example "FILE:12: warning: ".
void Diagnostics::WarningAt(const std::string& file, int line, std::string_view message) {
    ++m_warnings;
    m_out << file << ':' << line << ": warning: " << message << '\n';
}

void Diagnostics::ErrorAt(const std::string& file, int line, std::string_view message) {
    ++m_errors;
    m_out << file << ':' << line << ": error: " << message << '\n';
}

void Diagnostics::Note(std::string_view message) {
    m_out << kTool << message << '\n';
}
