#pragma once
// The names of numbered files and sprite frames ("OtherPic/PropPic/Prop%d.png" with 12 gives
// "OtherPic/PropPic/Prop12.png"): each "%d" of the pattern takes the next number in turn.
#include <string>

std::string numberedName(const char* pattern, int number);
std::string numberedName(const char* pattern, int first, int second);
