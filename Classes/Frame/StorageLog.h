#pragma once
// Local diary of events: one line with a time stamp appended to a file per hour below the
// writable folder ("<year>GameLog/<MM-DD>Log/<HH>rz.txt"), in local time.
#include <ctime>
#include <string>

class StorageLog {
public:
    // Local time as text: 1 year, 2 month-day, 3 minute-second, 4 hour, else the full stamp.
    static std::string getCurrentTime(int kind);
    // Appends one record to the file of the current hour; text becomes the record written.
    static void recordInfoInterface(std::string& text, const std::string& label);

    // The same two steps for a given moment and writable folder (the public ones use the clock
    // and the file utilities).
    static std::string formatTime(int kind, std::time_t moment);
    static std::string logFilePath(const std::string& writableFolder, std::time_t moment);
    static std::string buildRecord(const std::string& text, const std::string& label, std::time_t moment);
    static bool appendRecord(const std::string& writableFolder, std::time_t moment, std::string& text,
                             const std::string& label);
};
