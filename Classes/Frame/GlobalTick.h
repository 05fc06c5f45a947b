#pragma once
// The listener's one-second tick, started by UserInfo when the server time arrives: it keeps
// the server clock, counts the beat time and the timed god down, regenerates vigour at the
// vigour period and sends the timed refresh requests; the arithmetic lives in GlobalTickRules.
class MyListener;

class GlobalTick {
public:
    explicit GlobalTick(MyListener& listener) : l_(listener) {}

    void restart();
    void step(float dt);

    int vigourPeriod() const { return vigourPeriod_; }
    void setVigourPeriod(int minutes) { vigourPeriod_ = minutes; }

private:
    void sendTimedRequest(const char* tag);

    MyListener& l_;
    int vigourPeriod_ = 15;
};
