// Waits for the window system: turns the event loop until `condition` holds or the
// deadline passes, however busy the machine. The caller then checks the condition with
// EXPECT_ or ASSERT_, so that a timeout fails with the values it saw.
#pragma once

#include <QTest>

template <class Condition>
void WaitUntil(Condition condition, int timeoutMs = 10000)
{
    static_cast<void>(QTest::qWaitFor(condition, timeoutMs));
}
