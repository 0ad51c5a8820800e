// The one table of keys every shell forwards to: what each key and each
// button asks for, Shift and Ctrl included, and the help texts written from
// it; the manual page and the README are checked against it, since people
// write those by hand.

#include "shell/run/control_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lib/source_text.h"

namespace vemo {
namespace {

struct KeyCase {
    KeyPress key;
    Control control;
};

class ControlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ControlKeys, MapToTheirControl) {
    EXPECT_EQ(controlForKey(GetParam().key), GetParam().control);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ControlKeys,
    ::testing::Values(
        KeyCase{{"Space"}, Control::PAUSE_RESUME}, KeyCase{{"Space", true}, Control::PAUSE_RESUME},
        KeyCase{{"Right"}, Control::STEP_FORWARD}, KeyCase{{"."}, Control::STEP_FORWARD},
        KeyCase{{"Left"}, Control::STEP_BACK}, KeyCase{{","}, Control::STEP_BACK},
        KeyCase{{"-"}, Control::SLOWER}, KeyCase{{"+", true}, Control::FASTER},
        KeyCase{{"+"}, Control::FASTER}, KeyCase{{"r"}, Control::RESTART_NEW_SEED},
        KeyCase{{"R"}, Control::RESTART_NEW_SEED}, KeyCase{{"R", true}, Control::RESTART_SAME_SEED},
        KeyCase{{"r", true}, Control::RESTART_SAME_SEED},
        KeyCase{{"s", false, true}, Control::SAVE}, KeyCase{{"S", false, true}, Control::SAVE},
        KeyCase{{"O", false, true}, Control::OPEN}, KeyCase{{"s"}, Control::NONE},
        KeyCase{{"o"}, Control::NONE}, KeyCase{{"Space", false, true}, Control::NONE},
        KeyCase{{"s", true, true}, Control::NONE}, KeyCase{{"r", false, true}, Control::NONE},
        KeyCase{{"Up"}, Control::NONE}, KeyCase{{"Rx"}, Control::NONE},
        KeyCase{{""}, Control::NONE}));

// A button is its key pressed: Shift held on Restart restarts the same run
// in every window, and changes nothing on the others.
struct ButtonCase {
    Control button;
    bool shift;
    Control control;
};

class ControlButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ControlButtons, AskWhatTheirKeyAsks) {
    EXPECT_EQ(controlForButton(GetParam().button, GetParam().shift), GetParam().control);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ControlButtons,
    ::testing::Values(ButtonCase{Control::RESTART_NEW_SEED, false, Control::RESTART_NEW_SEED},
                      ButtonCase{Control::RESTART_NEW_SEED, true, Control::RESTART_SAME_SEED},
                      ButtonCase{Control::PAUSE_RESUME, true, Control::PAUSE_RESUME},
                      ButtonCase{Control::STEP_BACK, true, Control::STEP_BACK},
                      ButtonCase{Control::STEP_FORWARD, true, Control::STEP_FORWARD},
                      ButtonCase{Control::SAVE, true, Control::SAVE},
                      ButtonCase{Control::OPEN, false, Control::OPEN}));

TEST(ControlKeysHelp, HasALineForEveryRowInTheTablesOrder) {
    std::istringstream help(controlKeysHelp());
    std::string line;
    for (const KeyRow& row : CONTROL_KEYS) {
        ASSERT_TRUE(std::getline(help, line));
        EXPECT_EQ(line.rfind("  " + std::string(row.written), 0), 0u) << line;
        EXPECT_NE(line.find(row.help), std::string::npos) << line;
    }
    ASSERT_TRUE(std::getline(help, line));
    EXPECT_EQ(line + "\n", POINTER_HELP);
    EXPECT_FALSE(std::getline(help, line));
}

// "Right or ." -> {"Right", "."}: the keys a row's text names.
std::vector<std::string> keysOf(std::string_view written) {
    std::vector<std::string> keys;
    while (true) {
        const auto or_ = written.find(" or ");
        keys.emplace_back(written.substr(0, or_));
        if (or_ == std::string_view::npos) {
            return keys;
        }
        written.remove_prefix(or_ + 4);
    }
}

#if defined(VEMO_MAN_PAGE)
using testing::fileText;

// The words of roff text, split at spaces and quotes (roff's quoted ", "
// between two keys too, so that "," stays a key), with "\-" read as "-".
std::set<std::string> wordsOf(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    for (std::size_t at = text.find("\", \""); at != std::string::npos;
         at = text.find("\", \"", at)) {
        text.replace(at, 4, " ");
    }
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ' || c == '"' || c == '\n') {
            if (!word.empty()) {
                words.insert(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The manual page's CONTROLS section names each key after a .TP.
TEST(ControlKeyRows, AreInTheManualPage) {
    const std::string page = fileText(VEMO_MAN_PAGE);
    const auto from = page.find(".SH CONTROLS");
    ASSERT_NE(from, std::string::npos);
    const auto to = page.find(".SH ", from + 1);
    std::string entries;
    for (auto at = page.find(".TP\n", from); at < to; at = page.find(".TP\n", at + 1)) {
        const auto end = page.find('\n', at + 4);
        entries += page.substr(at + 4, end - at - 4) + " ";
    }
    const std::set<std::string> words = wordsOf(entries);
    for (const KeyRow& row : CONTROL_KEYS) {
        for (const std::string& key : keysOf(row.written)) {
            EXPECT_TRUE(words.count(key)) << "the manual page's CONTROLS has no " << key;
        }
    }
}

// The README's table of keys: its first column holds exactly the table's
// keys, no more and no fewer.
TEST(ControlKeyRows, AreTheReadmesKeys) {
    std::istringstream readme(fileText(VEMO_README));
    std::string line;
    bool inTable = false;
    std::set<std::string> listed;
    while (std::getline(readme, line)) {
        if (line.rfind("| key | button |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (inTable && line.rfind("|", 0) != 0) {
            break;
        }
        if (inTable && line.rfind("|---", 0) != 0) {
            std::string cell = line.substr(1, line.find('|', 1) - 1);
            for (auto at = cell.find(" and "); at != std::string::npos; at = cell.find(" and ")) {
                cell.replace(at, 5, " or ");
            }
            for (auto at = cell.find(", "); at != std::string::npos; at = cell.find(", ")) {
                cell.replace(at, 2, " or ");
            }
            for (std::string key : keysOf(cell)) {
                std::erase(key, '`');
                std::erase(key, ' ');
                if (!key.empty()) {
                    listed.insert(key);
                }
            }
        }
    }
    std::set<std::string> table;
    for (const KeyRow& row : CONTROL_KEYS) {
        for (const std::string& key : keysOf(row.written)) {
            table.insert(key);
        }
    }
    EXPECT_EQ(listed, table);
}
#endif

}  // namespace
}  // namespace vemo
