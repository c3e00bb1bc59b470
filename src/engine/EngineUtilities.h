// Operations that the engine and the controls share: applying the anchor,
// align and text_align keys, putting a control's value into its action,
// fetching action arguments (with the file-choice form), the wrapping of
// generated tables into a page, and the two ways of printing a view.
#pragma once

#include "engine/EngineTypes.h"

#include <QCursor>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace lectern {

class DescribedControl;

// Asks the user for a file; yields its full path or empty when cancelled.
using FileChooser = std::function<std::string(const std::string& filter)>;

void PlaceByAnchor(DescribedControl& control, std::string_view anchorText);
Docking TextToAlign(std::string_view word);
HorizontalAlignment TextToAlignment(std::string_view word);
Qt::Alignment ToQtAlignment(HorizontalAlignment alignment);
std::string InsertArgument(std::string_view action, std::string_view value, bool append);
std::string ArgumentAt(const std::vector<std::string>& arguments, std::size_t index,
                       const FileChooser& chooser);
std::string NthField(std::string_view text, int n);
// The platform's open-file dialog; the filter is a pattern such as "*.htm",
// or pairs of description and pattern separated by "|".
std::string AskOpenFileName(const std::string& filter);
// Shows a message in the course's message window; "#13#10" in the text
// stands for a line break.
void ShowMessageWindow(std::string_view text);
std::string StripProgramFolder(std::string_view path);
void AddHtmlHead(std::vector<std::string>& lines, std::string_view bodyAttributes);
void AddHtmlTail(std::vector<std::string>& lines);
std::string DefaultPrinterText();
bool NoDefaultPrinter(std::string_view message);
void SetBusyCursor(bool on);

struct EngineContext;
// The print preview of a view's document, after making sure that there is a
// printer.
void PreviewPrint(const EngineContext& context, QWidget& owner, QWidget& view);
// The view's document printed through the print dialog.
void PrintWithDialog(const EngineContext& context, QWidget& view);

// The cursor value form: a name such as "crHandPoint" or a number; the
// program's own cursors are 140 to 144.
int TextToCursor(std::string_view text);
QCursor CursorFromNumber(int number);

}  // namespace lectern
