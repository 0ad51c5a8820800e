// The one table of keys every shell forwards to: what each key and each
// button asks for, Shift and Ctrl included, and the help texts written from
// it; the manual page and the README are checked against it, since people
// write those by hand.

#include "shell/run/control_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/texts.h"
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
        KeyCase{{"O", false, true}, Control::OPEN}, KeyCase{{"i"}, Control::MARK_CLIP},
        KeyCase{{"I"}, Control::MARK_CLIP}, KeyCase{{"I", true}, Control::NONE},
        KeyCase{{"i", false, true}, Control::NONE}, KeyCase{{"g", false, true}, Control::SAVE_CLIP},
        KeyCase{{"G", false, true}, Control::SAVE_CLIP}, KeyCase{{"g"}, Control::TOGGLE_GRAPH},
        KeyCase{{"g", true, true}, Control::NONE}, KeyCase{{"s"}, Control::NONE},
        KeyCase{{"o"}, Control::NONE}, KeyCase{{"Space", false, true}, Control::NONE},
        KeyCase{{"s", true, true}, Control::NONE}, KeyCase{{"r", false, true}, Control::NONE},
        KeyCase{{"Up"}, Control::NONE}, KeyCase{{"Rx"}, Control::NONE},
        KeyCase{{"a"}, Control::TOGGLE_ARROWS}, KeyCase{{"A"}, Control::TOGGLE_ARROWS},
        KeyCase{{"t"}, Control::TOGGLE_TRAILS}, KeyCase{{"T"}, Control::TOGGLE_TRAILS},
        KeyCase{{"a", true}, Control::NONE}, KeyCase{{"t", false, true}, Control::NONE},
        KeyCase{{"e", false, true}, Control::SAVE_NUMBERS},
        KeyCase{{"E", false, true}, Control::SAVE_NUMBERS}, KeyCase{{"e"}, Control::NONE},
        KeyCase{{"n"}, Control::SHOW_NUMBERS}, KeyCase{{"n", false, true}, Control::NONE},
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

// The words of a help text as a reader finds keys in it: split at spaces,
// without the quotes and brackets around them, nor the punctuation after
// them unless that is all there is ("." and "," are keys).
std::set<std::string> helpWords(std::string_view text) {
    std::set<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        std::erase_if(word, [](char c) { return c == '"' || c == '(' || c == ')'; });
        while (word.size() > 1 && std::string_view(".,;:").find(word.back()) != std::string::npos) {
            word.pop_back();
        }
        if (!word.empty()) {
            words.insert(word);
        }
    }
    return words;
}

// Whether a text with these words names the key as the table writes it: as
// it is ("Ctrl+S"), or a modifier and the key apart ("R ... with Shift").
bool namesKey(const std::set<std::string>& words, const std::string& key) {
    if (words.count(key) != 0 || key == "+") {
        return words.count(key) != 0;
    }
    const auto plus = key.find('+');
    return plus != std::string::npos && words.count(key.substr(0, plus)) != 0 &&
           words.count(key.substr(plus + 1)) != 0;
}

// The page's help, Help, Keys and buttons: the line that says what each
// control of the table does, in the shells' words. `keysFirst`: the line
// starts with its keys and buttons, up to its colon.
struct HelpLine {
    Control control;
    std::string_view text;
    bool keysFirst = true;
};

constexpr HelpLine PAGE_HELP[] = {
    {Control::PAUSE_RESUME, VEMO_HELP_PAUSE},
    {Control::STEP_FORWARD, VEMO_HELP_FORWARD},
    {Control::STEP_BACK, VEMO_HELP_BACK},
    {Control::SLOWER, VEMO_HELP_SPEED},
    {Control::FASTER, VEMO_HELP_SPEED},
    {Control::RESTART_NEW_SEED, VEMO_HELP_RESTART},
    {Control::RESTART_SAME_SEED, VEMO_HELP_RESTART},
    {Control::SAVE, VEMO_HELP_SAVE},
    {Control::OPEN, VEMO_HELP_OPEN},
    {Control::MARK_CLIP, VEMO_HELP_MARK_CLIP},
    {Control::SAVE_CLIP, VEMO_HELP_SAVE_CLIP},
    {Control::TOGGLE_ARROWS, VEMO_HELP_ARROWS},
    {Control::TOGGLE_TRAILS, VEMO_HELP_TRAILS},
    {Control::SAVE_NUMBERS, VEMO_HELP_NUMBERS},
    {Control::SHOW_NUMBERS, VEMO_HELP_NUMBERS, false},
    {Control::TOGGLE_GRAPH, VEMO_HELP_GRAPH},
    {Control::LET_GO, VEMO_HELP_GRAB, false},
};

// The buttons' words, which the help's lines name beside the keys.
constexpr std::string_view BUTTON_WORDS[] = {
    VEMO_CONTROL_PAUSE,        VEMO_CONTROL_RESUME,    VEMO_CONTROL_STEP_BACK,
    VEMO_CONTROL_STEP_FORWARD, VEMO_CONTROL_SPEED,     VEMO_CONTROL_RESTART,
    VEMO_CONTROL_SAVE,         VEMO_CONTROL_OPEN,      VEMO_CONTROL_TIMELINE,
    VEMO_CONTROL_MARK_CLIP,    VEMO_CONTROL_SAVE_CLIP, VEMO_CONTROL_SAVE_NUMBERS,
    VEMO_CONTROL_GRAPH};

class ControlKeyRow : public ::testing::TestWithParam<KeyRow> {};

// A key added to the table, or changed in it, without the page's help
// fails here.
TEST_P(ControlKeyRow, IsOnItsControlsLineOfThePagesHelp) {
    const KeyRow& row = GetParam();
    const auto line = std::find_if(std::begin(PAGE_HELP), std::end(PAGE_HELP),
                                   [&](const HelpLine& help) { return help.control == row.does; });
    ASSERT_NE(line, std::end(PAGE_HELP)) << "the page's help has no line for " << row.written;
    const std::set<std::string> words = helpWords(line->text);
    for (const std::string& key : keysOf(row.written)) {
        EXPECT_TRUE(namesKey(words, key)) << "\"" << line->text << "\" does not name " << key;
    }
}

// Each row named for its keys' letters: "Right or ." is Rightor.
INSTANTIATE_TEST_SUITE_P(Keys, ControlKeyRow, ::testing::ValuesIn(CONTROL_KEYS),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             std::string name = "Row" + std::to_string(info.index) + "_";
                             for (const char c : info.param.written) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

// The other way: each key a line of the page's help names, before its
// colon, is one of its controls' keys in the table.
TEST(PagesHelp, NamesNoKeyTheTableDoesNotGiveItsControl) {
    for (const HelpLine& line : PAGE_HELP) {
        if (!line.keysFirst) {
            continue;
        }
        std::set<std::string> table;
        for (const KeyRow& row : CONTROL_KEYS) {
            const bool onThisLine =
                std::any_of(std::begin(PAGE_HELP), std::end(PAGE_HELP), [&](const HelpLine& other) {
                    return other.text == line.text && other.control == row.does;
                });
            if (!onThisLine) {
                continue;
            }
            for (std::string key : keysOf(row.written)) {
                if (key.rfind("Shift+", 0) == 0) {
                    key.erase(0, 6);  // the line says "with Shift" after its colon
                }
                table.insert(key);
            }
        }
        std::string named(line.text.substr(0, line.text.find(':')));
        for (const std::string_view joint : {" and ", " / "}) {
            for (auto at = named.find(joint); at != std::string::npos; at = named.find(joint)) {
                named.replace(at, joint.size(), " or ");
            }
        }
        for (const std::string& key : keysOf(named)) {
            const bool button = std::find(std::begin(BUTTON_WORDS), std::end(BUTTON_WORDS), key) !=
                                std::end(BUTTON_WORDS);
            EXPECT_TRUE(button || table.count(key) != 0)
                << "\"" << line.text << "\" names " << key << ", not a key of its control";
        }
    }
}

#if defined(VEMO_WIN32_README)
// The Windows README says in words what the keys do: each key of the table
// is in it.
TEST(ControlKeyRows, AreInTheWindowsReadme) {
    const std::set<std::string> words = helpWords(testing::fileText(VEMO_WIN32_README));
    for (const KeyRow& row : CONTROL_KEYS) {
        for (const std::string& key : keysOf(row.written)) {
            EXPECT_TRUE(namesKey(words, key)) << "the Windows README does not name " << key;
        }
    }
}
#endif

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
