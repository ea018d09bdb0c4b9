#pragma once
// The word search screens and flows run as the whole program on a tiny device (or the real data
// when NERIKA_REAL_DEVICE is set), with the program's fonts, options and dictionaries loaded as
// start-up loads them. The results screens are played by the test: each hand-over is recorded
// and answered with the next command the test queued (Back when none is queued).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"
#include "words/WordResult.h"

class CESearchTermDlg;
class CJSearchTermDlg;
class CWordSearchParamDlg;

struct ResultsHandOver {
    int count = 0;
    int displayParts = 0;
    std::vector<WordResult> results;
};

enum class WordFlow { English, Japanese, Compounds };

class WordSearchFlowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the flow as the program's entry; its command becomes the exit code. For the compound
    // flow the options screen is given kanji (two JIS bytes).
    bool StartFlow(WordFlow flow, const wce::BYTE kanji[2] = nullptr);
    // Starts on a copy of the real data rather than the tiny device; false (with the reason) to
    // skip on. Called before the first StartFlow.
    bool UseRealDevice(std::string& reason);
    // The device has been built by the test itself.
    void MarkDeviceReady() { m_deviceReady = true; }
    // The command the next results hand-over answers with.
    void Answer(int command);
    std::vector<ResultsHandOver> HandOvers();
    // The program's exit code once it has ended, or -1.
    int Ended();
    // Taps the menu bar's button: the input that ends a run (a soft key released as the program
    // ends would stay down for the next run).
    bool TapButton(std::size_t index);

    std::u16string FieldText(int id) const;
    bool NextEnabled() const;
    int BoxCheck(int id) const;
    bool TapBox(int id);

    // The driver of the flow started last; each start has a fresh one.
    UiDriver& Ui() const { return *m_ui; }

    ProgramDevice m_device;
    CESearchTermDlg* m_english = nullptr;
    CJSearchTermDlg* m_japanese = nullptr;
    CWordSearchParamDlg* m_options = nullptr;

private:
    std::unique_ptr<UiDriver> m_ui;
    bool m_deviceReady = false;
    std::mutex m_lock;
    std::deque<int> m_answers;
    std::vector<ResultsHandOver> m_handOvers;
};
