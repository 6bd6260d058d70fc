// The best-results screen: the first ten lines of "puntuaciones.txt" in two columns
// over "MejoresPuntuaciones.jpg", with a back button to the main menu. A click on a time
// asks for that run's replay.
#pragma once

#include "render/Camera.h"
#include "render/TextRenderer.h"
#include "screens/ClickRule.h"
#include "screens/ScreenId.h"
#include "screens/ScreenPicture.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GLFWwindow;

namespace screens {

class MejoresPuntuaciones {
  public:
    static constexpr int entryCount = 10;
    // Longest line shown: eleven cells of size 20 from x = 570 end at 790, inside the
    // 800-unit text space. Longer lines are cut there (a time written with "%f" needs
    // eleven characters only from 10000 seconds on).
    static constexpr size_t maxLineLength = 11;

    // One string printed over the picture, in the text renderer's units.
    struct Caption {
        std::string text;
        unsigned x;
        int y;
        int size;
    };

    // Needs the current GL context; `text` must outlive the screen. Reads the file once
    // (reload). The texts are placed in the text shader's own space: `camera2D` is unused.
    MejoresPuntuaciones(GLFWwindow* window, render::Camera* camera2D, render::TextRenderer& text);

    // Re-reads `lines` from "puntuaciones.txt": its first ten lines (a last line without a
    // line feed counts), every other entry empty. Shown text is the file's own: a trailing
    // carriage return is dropped, any other byte outside printable ASCII shows as '?', and
    // a line is cut to maxLineLength characters. A missing file is created holding "0\n"
    // (atomically) and leaves the list empty; a file that exists but cannot be read leaves
    // it empty too and is not replaced (a FIFO, a directory, a device or a file over
    // platform::scoresFileCap is never read). Each of these prints one diagnostic line.
    void reload();

    // What reload() shows of a scores file's text, with its diagnostic lines.
    static std::array<std::string, entryCount> shownLines(std::string_view text);

    // One frame: the back box (0.5 <= nx <= 0.96, -0.89 <= ny <= -0.74) and the times'
    // boxes by the latched click rule, then the picture and the list. Returns BestResults,
    // or MainMenu after back. A click on a shown time, pressed since the input record's last
    // mark, leaves its entry for takeChosenEntry.
    ScreenId update();

    // The entry (0 for the best) whose time was clicked since the last call, if any.
    std::optional<int> takeChosenEntry();

    // The box over entry `entry`'s label and time, in normalised coordinates.
    static ClickBox entryBox(int entry);

    // What update() prints: for each entry its label ("1ST: " ... "10TH:") and its line.
    std::vector<Caption> captions() const;

    std::array<std::string, entryCount> lines;

  private:
    GLFWwindow* window_;
    render::TextRenderer& text_;
    ScreenPicture picture_;
    ClickLatch latch_;
    std::optional<int> chosenEntry_;
    std::string fileName_ = "puntuaciones.txt";
};

} // namespace screens
