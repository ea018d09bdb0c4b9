/*
 * Runs one word search flow as a whole program under a UiDriver, with a callback in place of the
 * results screen. StartFlow prepares the device, then hands the driver a function that loads the
 * data, builds the screens on its own stack and returns the flow's command as exit code. The test
 * and the running program share the queued answers and recorded hand-overs, both guarded by
 * m_lock. Answers must be queued after StartFlow, which empties the queue, and before the input
 * that brings up the results.
 */
#include "tests/app/WordSearchFlowFixture.h"

#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramEnd.h"
#include "words/CESearchTermDlg.h"
#include "words/CJSearchTermDlg.h"
#include "words/CWordSearchParamDlg.h"
#include "words/DicList.h"
#include "words/WordSearchFlows.h"

using namespace wce;

void WordSearchFlowTest::SetUp() {}

void WordSearchFlowTest::TearDown() {
    // A test that stops at a failed ASSERT can leave its flow running, and that flow still uses
    // this object's members.
    if (m_ui != nullptr && m_ui->Running()) {
        EXPECT_TRUE(m_ui->Stop());
    }
}

bool WordSearchFlowTest::UseRealDevice(std::string& reason) {
    m_deviceReady = m_device.CopyReal(reason);
    return m_deviceReady;
}

void WordSearchFlowTest::Answer(int command) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_answers.push_back(command);
}

std::vector<ResultsHandOver> WordSearchFlowTest::HandOvers() {
    // The caller gets a copy made under the lock, so it can look through it while the program
    // records more.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_handOvers;
}

bool WordSearchFlowTest::StartFlow(WordFlow flow, const BYTE kanji[2]) {
    // The bytes are copied so that the function below can hold them by value, independent of the
    // caller's array. No kanji gives two zero bytes.
    BYTE given[2] = {kanji != nullptr ? kanji[0] : BYTE{0}, kanji != nullptr ? kanji[1] : BYTE{0}};
    if (!m_deviceReady) {
        std::string error;
        m_deviceReady = m_device.BuildTiny(error);
        if (!m_deviceReady) {
            ADD_FAILURE() << error;
            return false;
        }
    }
    if (m_ui != nullptr && m_ui->Running()) {
        m_ui->Stop();
    }
    m_ui = std::make_unique<UiDriver>();
    {
        // Cleared only once the previous program has stopped, so it can't add a late hand-over to
        // the new run.
        std::lock_guard<std::mutex> hold(m_lock);
        m_answers.clear();
        m_handOvers.clear();
    }
    return m_ui->Start([this, flow, given](HINSTANCE) {
        LoadSettings();
        BuildSearchFolders();
        WCHAR smallPath[MAX_PATH] = {};
        WCHAR largePath[MAX_PATH] = {};
        if (!GetFontFilePath(false, smallPath, MAX_PATH) || !GetFontFilePath(true, largePath, MAX_PATH) ||
            !LoadDicList()) {
            return -1;
        }
        // The fonts come before the screens that keep pointers to them: locals are destroyed in
        // reverse order, so the fonts outlive their users.
        CHBFBitmapFont smallFont(smallPath);
        CHBFBitmapFont largeFont(largePath);
        CJpnTextDlg textScreen(&smallFont);
        CESearchTermDlg english;
        CJSearchTermDlg japanese(&smallFont);
        CWordSearchParamDlg options;
        options.SetFont(&largeFont);
        options.SetKanji(given);
        m_english = &english;
        m_japanese = &japanese;
        m_options = &options;
        const WordResultsScreen results = [this](WordResult* found, int count, int displayParts) {
            std::lock_guard<std::mutex> hold(m_lock);
            // The results are copied out, so the test can read them after the flow has moved on.
            m_handOvers.push_back({count, displayParts, std::vector<WordResult>(found, found + count)});
            if (m_answers.empty()) {
                return static_cast<int>(IDM_BACK);
            }
            const int command = m_answers.front();
            m_answers.pop_front();
            return command;
        };
        int command = 0;
        switch (flow) {
            case WordFlow::English:
                command = EnglishWordSearch(nullptr, english, textScreen, results);
                break;
            case WordFlow::Japanese:
                command = JapaneseWordSearch(nullptr, japanese, textScreen, results);
                break;
            case WordFlow::Compounds:
                command = FindCompounds(nullptr, options, results);
                break;
        }
        // The screens die with this function, so tests may use these pointers only while the flow
        // runs.
        m_english = nullptr;
        m_japanese = nullptr;
        m_options = nullptr;
        return command;
    });
}

int WordSearchFlowTest::Ended() {
    return WaitForProgramEnd(*m_ui) ? m_ui->ExitCode() : -1;
}

bool WordSearchFlowTest::TapButton(std::size_t index) {
    return TapMenuBarButton(*m_ui, index);
}

std::u16string WordSearchFlowTest::FieldText(int id) const {
    auto control = m_ui->DialogControl(id);
    return control ? control->text : u"(no control)";
}

bool WordSearchFlowTest::NextEnabled() const {
    auto bar = m_ui->MenuBar();
    return bar && !bar->buttons.empty() && bar->buttons[0].text == u"Next" && bar->buttons[0].enabled;
}

int WordSearchFlowTest::BoxCheck(int id) const {
    auto control = m_ui->DialogControl(id);
    // -2 is no button state, so a missing box can't pass for an unticked one, which is 0.
    return control ? control->check : -2;
}

bool WordSearchFlowTest::TapBox(int id) {
    return m_ui->TapControl(id);
}
