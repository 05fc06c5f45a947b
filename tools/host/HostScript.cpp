/*
 * Turns the text of a touch script into a list of HostStep records, without running anything.
 * parse walks the lines and parseLine picks the step kind from the first word; the target steps
 * then go through readTarget or readDrag, which share readLimit and readPlace. Pieces are cut from
 * the end of a line inwards, first the time limit and then the nth, so what remains may hold
 * spaces. A helper that fails leaves a message without its place, and parse and load put the line
 * number and the path in front.
 */
#include "HostScript.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// The carriage return is cut too, so scripts with Windows line ends read the same. Text of blanks
// alone becomes empty.
std::string trim(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The first word of `text`, and the rest (trimmed).
std::string firstWord(const std::string& text, std::string* rest) {
    // `text` is read again after `*rest` is written, so the two must not be the same string.
    const std::size_t space = text.find_first_of(" \t");
    *rest = space == std::string::npos ? "" : trim(text.substr(space));
    return text.substr(0, space);
}

bool readSeconds(const std::string& text, double* seconds) {
    if (text.empty()) return false;
    char* end = nullptr;
    *seconds = std::strtod(text.c_str(), &end);
    // The number must use up the whole text: "1.5" passes, "1.5s" and "-1" do not. The target may
    // have been written even when the answer is false.
    return end && *end == '\0' && *seconds >= 0;
}

bool readMatch(const std::string& word, HostStep::Match* match) {
    // Both words mean the same match, so "scene" does not limit the search to scenes.
    if (word == "scene" || word == "class") *match = HostStep::Match::Class;
    else if (word == "text") *match = HostStep::Match::Text;
    else if (word == "tag") *match = HostStep::Match::Tag;
    else if (word == "image") *match = HostStep::Match::Image;
    else if (word == "point") *match = HostStep::Match::Point;
    else return false;
    return true;
}

// With `fraction` false, "1.5" is refused because strtol stops at the point.
bool isNumber(const std::string& text, bool fraction) {
    if (text.empty()) return false;
    char* end = nullptr;
    if (fraction) std::strtod(text.c_str(), &end);
    else std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// "X Y", two numbers.
bool isWindowPoint(const std::string& text) {
    std::string y;
    const std::string x = firstWord(text, &y);
    // A third number is refused as well: "10 20 30" leaves "20 30" as y, which is not one number.
    return isNumber(x, true) && isNumber(y, true);
}

// Cuts a trailing " within SECONDS" off `rest` into the step's limit (the default without one).
void readLimit(std::string* rest, HostStep* step) {
    step->seconds = HostScript::kDefaultWaitLimit;
    // Searched from the end, so a shown text may itself contain " within ". When no valid number
    // follows, as in "text Go within reach", the words stay part of the value and the default
    // limit holds.
    const std::size_t within = rest->rfind(" within ");
    if (within == std::string::npos) return;
    double seconds = 0;
    if (!readSeconds(trim(rest->substr(within + 8)), &seconds)) return;
    step->seconds = seconds;
    *rest = trim(rest->substr(0, within));
}

// "KIND VALUE [nth N]"; a window point only where `pointAllowed`.
bool readPlace(const std::string& text, bool pointAllowed, HostStep::End* place, std::string* error) {
    std::string rest;
    const std::string kind = firstWord(text, &rest);
    if (!readMatch(kind, &place->match) || (place->match == HostStep::Match::Point && !pointAllowed)) {
        *error = std::string("expected scene, class, text, tag") + (pointAllowed ? ", image or point" : " or image") +
                 ", not \"" + kind + "\"";
        return false;
    }
    if (place->match == HostStep::Match::Point) {
        // A point takes no nth: "10 20 nth 2" fails here, as y would be "20 nth 2".
        if (!isWindowPoint(rest)) {
            *error = "a point is two numbers, not \"" + rest + "\"";
            return false;
        }
        place->value = rest;
        return true;
    }
    const std::size_t nth = rest.rfind(" nth ");
    if (nth != std::string::npos) {
        // atoi gives 0 for a word that is not a number, so the same test refuses it. "OK nth 2"
        // leaves the value "OK" with nth 2.
        const int which = std::atoi(trim(rest.substr(nth + 5)).c_str());
        if (which < 1) {
            *error = "nth counts from 1";
            return false;
        }
        place->nth = which;
        rest = trim(rest.substr(0, nth));
    }
    if (rest.empty()) {
        *error = "nothing to look for";
        return false;
    }
    if (place->match == HostStep::Match::Tag && !isNumber(rest, false)) {
        *error = "a tag is a number, not \"" + rest + "\"";
        return false;
    }
    place->value = rest;
    return true;
}

// "KIND VALUE [nth N] [within SECONDS]"; a window point where `pointAllowed`.
bool readTarget(const std::string& text, HostStep* step, std::string* error, bool pointAllowed = false) {
    std::string rest = text;
    // The limit is cut first because it stands last: "text OK nth 2 within 5" becomes "text OK nth
    // 2", from which readPlace then takes the nth.
    readLimit(&rest, step);
    HostStep::End place;
    if (!readPlace(rest, pointAllowed, &place, error)) return false;
    step->match = place.match;
    step->value = place.value;
    step->nth = place.nth;
    return true;
}

// "FROM to TO [within SECONDS]"
bool readDrag(const std::string& text, HostStep* step, std::string* error) {
    std::string rest = text;
    readLimit(&rest, step);
    // The first " to " splits the line, so the end's text may contain one but the start's may not:
    // "text A to text B to C" runs from A to "B to C".
    const std::size_t to = rest.find(" to ");
    if (to == std::string::npos) {
        *error = "drag needs \" to \" between where it starts and where it ends";
        return false;
    }
    // The start goes into the step's own target fields and the end into `to`, each with its own
    // nth; the one limit is shared.
    HostStep::End from;
    if (!readPlace(trim(rest.substr(0, to)), true, &from, error) ||
        !readPlace(trim(rest.substr(to + 4)), true, &step->to, error))
        return false;
    step->match = from.match;
    step->value = from.value;
    step->nth = from.nth;
    return true;
}
}  // namespace

bool HostScript::parseLine(const std::string& line, HostStep* step, std::string* error) {
    std::string rest;
    const std::string command = firstWord(line, &rest);
    if (command == "wait") {
        step->kind = HostStep::Kind::Wait;
        // For a wait, `seconds` is how long to run; for the target steps, the same field is the
        // limit of the search.
        if (!readSeconds(rest, &step->seconds)) {
            *error = "wait takes a number of seconds";
            return false;
        }
        return true;
    }
    if (command == "wait-for" || command == "tap") {
        step->kind = command == "tap" ? HostStep::Kind::Tap : HostStep::Kind::WaitFor;
        return readTarget(rest, step, error, step->kind == HostStep::Kind::Tap);
    }
    if (command == "type") {
        step->kind = HostStep::Kind::Type;
        // The first " = " divides target and text, so "class Box within 5 = a = b" types "a = b"
        // with a limit of 5. An empty text is refused, since trimming the line removes the blank
        // after the sign.
        const std::size_t equals = rest.find(" = ");
        if (equals == std::string::npos) {
            *error = "type needs \" = TEXT\" after its edit box";
            return false;
        }
        step->text = trim(rest.substr(equals + 3));
        return readTarget(trim(rest.substr(0, equals)), step, error);
    }
    if (command == "drag") {
        step->kind = HostStep::Kind::Drag;
        return readDrag(rest, step, error);
    }
    if (command == "expect-reply" || command == "expect-file") {
        step->kind = command == "expect-reply" ? HostStep::Kind::ExpectReply : HostStep::Kind::ExpectFile;
        step->value = rest;
        if (rest.empty()) *error = command + " needs a value";
        return !rest.empty();
    }
    if (command == "expect-activity-call") {
        step->kind = HostStep::Kind::ExpectActivityCall;
        step->value = rest;
        if (rest.empty()) *error = command + " needs a method name";
        return !rest.empty();
    }
    if (command == "pay-result") {
        step->kind = HostStep::Kind::PayResult;
        step->value = rest;
        // Digits alone count, so a sign or a fraction is refused here.
        const bool number = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
        if (!number) *error = "pay-result takes a result code";
        return number;
    }
    if (command == "screenshot") {
        step->kind = HostStep::Kind::Screenshot;
        step->value = rest;
        // Without a slash, and not being "." or "..", the name stays a file directly in the
        // screenshot folder.
        const bool plainName = !rest.empty() && rest.find('/') == std::string::npos && rest != "." && rest != "..";
        if (!plainName) *error = "screenshot takes a plain file name";
        return plainName;
    }
    // With words after it, a dump falls through to the unknown step error.
    if (command == "dump" && rest.empty()) {
        step->kind = HostStep::Kind::Dump;
        return true;
    }
    *error = "unknown step \"" + command + "\"";
    return false;
}

bool HostScript::parse(const std::string& text, std::vector<HostStep>* steps, std::string* error) {
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number in a message matches the one an
        // editor shows.
        ++number;
        const std::string line = trim(raw);
        // A '#' starts a comment only at the beginning of a line; further on it belongs to the
        // step, so a text may contain it.
        if (line.empty() || line[0] == '#') continue;
        HostStep step;
        step.line = number;
        step.source = line;
        std::string why;
        // Reading stops at the first bad line. Steps before it are already in the list, so the
        // caller must not use the list after a false.
        if (!parseLine(line, &step, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        steps->push_back(step);
    }
    return true;
}

bool HostScript::load(const std::string& path, std::vector<HostStep>* steps, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (parse(text.str(), steps, error)) return true;
    *error = path + ", " + *error;
    return false;
}
