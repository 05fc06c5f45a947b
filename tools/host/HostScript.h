#pragma once
// A touch script for the desktop host: one step per line, '#' starts a comment.
//
//   wait SECONDS                         let the game run
//   wait-for KIND VALUE [nth N] [within SECONDS]
//                                        run until a visible node matches (default 30 s); with
//                                        nth, until N of them are shown (in tree order)
//   tap KIND VALUE [nth N] [within SECONDS]
//                                        wait like wait-for, then tap that node; "tap point X Y"
//                                        taps a window point (from the bottom left) once no
//                                        scene change is under way
//   type KIND VALUE [nth N] [within SECONDS] = TEXT
//                                        wait like wait-for for an edit box, type the text into
//                                        it and close its keyboard with the return key
//   drag FROM to TO [within SECONDS]     press at FROM, move the finger to TO in ten moves, one
//                                        frame apart, and lift it there; FROM and TO are each
//                                        KIND VALUE [nth N] (the node's centre, waited for like
//                                        a tap) or "point X Y" (a window point, from the bottom
//                                        left); the touches go through the engine's dispatcher,
//                                        so every layer sees them as the player's finger
//   expect-reply TAG                     a reply to this request tag has arrived by now
//   expect-file PATH                     this file exists below the writable folder
//   expect-activity-call METHOD          the game has called this method of the activity
//   pay-result CODE                      the activity hands back a pay result (1 success,
//                                        2 failed, 3 cancelled, 4 timed out)
//   dump                                 print the running scene's tree
//   screenshot NAME                      save the screen as the PNG file NAME (a plain file
//                                        name) in the host's screenshot folder
//
// KIND is "scene" or "class" (a node's class name as the tree shows it), "text" (the shown
// text, which may hold spaces), "tag" (a node tag) or "image" (a sprite's picture or frame); a
// tap and a drag's ends may also be "point".
#include <string>
#include <vector>

struct HostStep {
    enum class Kind { Wait, WaitFor, Tap, Type, Drag, ExpectReply, ExpectFile, ExpectActivityCall, PayResult, Dump, Screenshot };
    // Point: a window point ("X Y" in value), only for a tap and a drag's ends.
    enum class Match { Class, Text, Tag, Image, Point };
    // A target read apart from the step (a drag's end: where the finger is lifted).
    struct End {
        Match match = Match::Class;
        std::string value;
        int nth = 1;
    };

    Kind kind = Kind::Wait;
    Match match = Match::Class;
    std::string value;
    std::string text;  // what a type step types
    int nth = 1;  // which of the matching nodes, in tree order
    End to;       // a drag's end
    double seconds = 0;
    int line = 0;
    std::string source;  // the line as written
};

class HostScript {
public:
    static constexpr double kDefaultWaitLimit = 30;

    // False with a message naming the line when the text is not a script.
    static bool parse(const std::string& text, std::vector<HostStep>* steps, std::string* error);
    static bool load(const std::string& path, std::vector<HostStep>* steps, std::string* error);

private:
    static bool parseLine(const std::string& line, HostStep* step, std::string* error);
};
