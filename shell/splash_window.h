#pragma once
// The splash window: the start-up progress as a status line over the skin's splash art, with
// a row of the skin's six images that fills up while it is shown. Any thread drives it through the free
// functions below, which only post to it; closing it ends the client.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/owner_draw_button.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "shell/splash_layout.h"

class SplashArtButton;

constexpr int kSplashStatusCount = 11;
constexpr int kSplashShuttingDown = 8;
// Indexed by status; 0 is empty.
extern const char* const kSplashStatusTexts[kSplashStatusCount];

// Private messages of the splash window.
constexpr uint32_t kSplashShowMessage = ui::AppMessage(3);
constexpr uint32_t kSplashHideMessage = ui::AppMessage(4);
constexpr uint32_t kSplashStatusMessage = ui::AppMessage(5);
// A message box asked for from another thread (lparam: the request, which the asker keeps).
constexpr uint32_t kSplashBoxMessage = ui::AppMessage(0x70);
// The main frame's exit request (reason 0: quit).
constexpr uint32_t kFrameExitMessage = ui::AppMessage(0x12);

class CSplashDlg : public ui::Window {
public:
    static constexpr uint32_t kAnimationTimer = 101;
    static constexpr uint32_t kAnimationMs = 200;
    static constexpr int kImageCount = splash::kImageCount;
    static constexpr const char* kArtFile = "ImageFiles\\bg_SPLS.jpg";
    static constexpr uint32_t kArtButton = 2;

    // The frame receives the quit request when the player closes the splash.
    explicit CSplashDlg(ui::Window* frame);

    bool IsShownFlag() const { return m_shown; }
    int ImageIndex() const { return m_imageIndex; }
    bool IsImageShown(int i) const { return i >= 0 && i < kImageCount && m_imageShown[i]; }
    const std::string& StatusText() const { return m_status; }
    // Centre of image i in client coordinates.
    static ui::Point ImageCentre(int i);
    // The button that carries the art, over the whole window.
    ui::OwnerDrawButton* ArtButton() const;
    // The art, the status line and the images shown; the art button draws its face with it.
    void PaintFace(ui::Dc& dc);
    static ui::Rect StatusRect();

    // Advances the dots (timer 101).
    void OnTimer(uint32_t id) override;

protected:
    intptr_t OnMessage(ui::Message& message) override;
    bool OnClose() override;
    void OnPaint(ui::Dc& dc, const ui::Rect& invalid) override;

private:
    void SetStatus(int status);

    ui::WindowRef m_frame;
    ui::Bitmap m_art;
    ui::Bitmap m_images; // the six images side by side; dots stand in while it is missing
    SplashArtButton* m_button = nullptr;
    ui::Font m_font;
    std::string m_status;
    bool m_shown = false;
    int m_imageIndex = -1;
    bool m_imageShown[kImageCount] = {};
};

// Creates the one splash window (hidden) on the GUI thread; later calls do nothing.
void ShowSplash(ui::Window* parent);
void DestroySplash();
// GUI thread only; null when none exists.
CSplashDlg* GetSplashWindow();

// Any thread; nothing happens when splash messages are suppressed or there is no splash.
void ShowSplashWindow();
void HideSplashWindow();
void SetSplashStatus(int status);

// Brings the splash to the front and shows the box over it; from another thread the caller
// waits for the answer. 0, and no box, when there is no splash window.
int SplashMessageBox(std::string_view text, std::string_view caption, ui::Buttons buttons, ui::Icon icon);

// Clears the suppression that closing the splash leaves (tests).
void ResetSplashForTesting();
