// The Win32 backend: real windows, the registry, the shell and WinINet.
#pragma once

#include "platform/Backend.h"

class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;

    RegistryApi& Registry() override;
    bool InternetGetConnectedState(std::uint32_t& flags) override;
    TimeFormat CurrentTimeFormat() override;

    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    TPoint FrameSize(const TForm& form) override;
    TPoint DesktopSize() override;
    int TrackPopupMenu(const std::vector<std::string>& captions, int x, int y,
                       WindowHandle owner) override;
    int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    void RunMessageLoop() override;
    void PostQuit() override;
    void SetTaskbarButton(bool visible, const std::string& title) override;
    void EnableOtherForms(const TForm& modal, bool enable) override;

    MutexResult CreateMutex(const std::string& name, bool initialOwner) override;
    void ReleaseMutex(std::uintptr_t handle) override;
    WindowHandle FindWindow(const std::string& className, const std::string& title) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetForegroundWindow(WindowHandle window) override;
    bool ShellNotifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    void ShellExecute(WindowHandle owner, const std::string& operation,
                      const std::string& file) override;
    TPoint CursorPos() override;
    std::string ExeName() override;
    std::vector<std::string> Arguments() override;
    IconHandle ApplicationIcon() override;
    std::uint32_t RegisterWindowMessage(const std::string& name) override;
};
