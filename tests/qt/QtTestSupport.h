// The Qt backend tests' shared set-up: the program's three forms, created once as at start-up,
// and helpers to find widgets and to act while a nested loop runs.
#pragma once

#include <functional>

#include <QWidget>

#include "forms/UnitSetings.h"
#include "forms/UnitStats.h"
#include "forms/background.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

// Creates formMain, frmAbout and frmSetings the first time, as the main block does, with the
// main form hidden; later calls hide every form and give the main form its first control.
void ResetForms();

// Runs `action` from inside the next loop that processes events: a modal form's, a message
// box's or a menu's, which a test cannot otherwise reach while it waits.
void WhenLoopRuns(std::function<void()> action);

// Waits until `ready` holds (at most a few seconds); false when it never did.
bool WaitUntil(const std::function<bool()>& ready);

// Shows the form and waits until its window has the keyboard; false when it never got it.
bool ShowActive(TForm& form);

// The widget that shows a control, failing the test when it has none.
QWidget& WidgetFor(const TControl& control);
