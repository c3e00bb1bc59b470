// Records and value forms shared by the engine and every control.
#pragma once

#include <QPointer>

#include <string>

class QWidget;

namespace lectern {

// An action on its way to the dispatcher: the text, and where the control
// that raised it stands on the screen (buttons), or where the mouse was
// (context help).
struct ActionRecord {
    std::string action;
    int height = 0;
    int x = 0;
    int y = 0;
    QPointer<QWidget> sender;
};

enum class Docking { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Client = 5, Custom = 6 };
enum class HorizontalAlignment { Left = 0, Right = 1, Center = 2 };

struct AnchorEdges {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
    bool Any() const { return left || top || right || bottom; }
    friend bool operator==(const AnchorEdges&, const AnchorEdges&) = default;
};

}  // namespace lectern
