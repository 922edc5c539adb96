#include "setup/controls/trotate.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/winapi.h"

namespace {

// The published properties of the platform label that this label shows, in stored order.
constexpr const char* kLabelProperties[] = {
    "Align",         "Caption",   "Color",       "DragCursor",  "DragMode",       "Enabled",
    "FocusControl",  "Font",      "ParentColor", "ParentFont",  "ParentShowHint", "PopupMenu",
    "ShowAccelChar", "ShowHint",  "Visible",     "OnClick",     "OnDblClick",     "OnDragDrop",
    "OnDragOver",    "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",
};

}  // namespace

const sd::ClassInfo& TRotateLabel::StaticClass() {
  // The lambda allows the loop over the property names, and the static runs it once, on the first
  // call.
  static const sd::ClassInfo& info = []() -> const sd::ClassInfo& {
    sd::ClassBuilder<TRotateLabel> b("TRotateLabel", &sd::TCustomLabel::StaticClass());
    b.Creatable()
        .Object("LabelStyle", [](TRotateLabel& l) -> TLabelStyle& { return l.LabelStyle(); })
        .Boolean("MyTransparent", &TRotateLabel::MyTransparent, &TRotateLabel::SetMyTransparent,
                 true);
    for (const char* name : kLabelProperties) {
      b.Publish(sd::TCustomLabel::PublishedProperty(name));
      // The constructor's own font ends ParentFont, so a new label keeps Arial bold when it
      // is put on a form.
      if (std::string_view(name) == "ParentFont") b.NewValueDiffers();
    }
    return b.Register();
  }();
  return info;
}

// The factor is pi / 180, so 90 degrees become about 1.5708 radians. Cosine 1 and sine 0 stand for
// no turn until Paint computes them.
TRotateLabel::TRotateLabel(sd::TComponent* AOwner)
    : sd::TCustomLabel(AOwner),
      degToRad_(0.017453292519943295),
      cos_(1.0),
      sin_(0.0),
      myTransparent_(true) {
  SetTransparent(true);
  SetAutoSize(false);
  Font().SetName("Arial");
  Font().SetStyle({sd::fsBold});
  style_ = std::make_unique<TLabelStyle>();
  // The handler captures this, which holds because the label owns the style object.
  style_->OnChange = [this](sd::TObject* sender) { StyleChanged(sender); };
}

TRotateLabel::~TRotateLabel() = default;

void TRotateLabel::StyleChanged(sd::TObject*) {
  Invalidate();
}

// Only values are copied: the style object stays the same one, so references from LabelStyle()
// remain valid.
void TRotateLabel::SetLabelStyle(const TLabelStyle& value) {
  style_->CopyFrom(value);
  Invalidate();
}

void TRotateLabel::SetMyTransparent(bool value) {
  if (value == myTransparent_) return;
  myTransparent_ = value;
  if (!value) {
    // The colour is read before SetParentColor, which can replace it with the parent's, and then
    // put back for the box.
    const sd::TColor previous = Color();
    SetParentColor(true);
    SetColor(previous);
  }
  Invalidate();
}

void TRotateLabel::ChangeScale(int multiplier, int divider) {
  sd::TCustomLabel::ChangeScale(multiplier, divider);
  // MulDiv rounds to the nearest whole number: an offset of 3 scaled by 120/96 is 3.75 and becomes
  // 4.
  style_->SetAHShadeOffSet(sd::MulDiv(style_->AHShadeOffSet(), multiplier, divider));
  style_->SetAVShadeOffSet(sd::MulDiv(style_->AVShadeOffSet(), multiplier, divider));
}

void TRotateLabel::Paint() {
  const int angle = style_->Angle();
  cos_ = std::cos(angle * degToRad_);
  sin_ = std::sin(angle * degToRad_);
  const TextTurn turn{cos_, sin_};
  const sd::TColor face = Font().Color();
  // Must come before AStyle3D is read for the CaptionLook below, or the boxed caption would still
  // get its effect.
  if (!myTransparent_) style_->DropEffectQuietly();

  sd::TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(sd::bsClear);

  // The canvas font as the platform made it, turned about the text cell's top-left corner and
  // restricted to TrueType, which alone can be turned.
  sd::LOGFONT logfont;
  sd::GetObject(canvas.Font().Handle(), sizeof(logfont), &logfont);
  // Windows counts escapement in tenths of a degree, anticlockwise: 45 degrees become 450.
  logfont.lfEscapement = angle * 10;
  logfont.lfOutPrecision = sd::OUT_TT_ONLY_PRECIS;
  const sd::HFONT turned = sd::CreateFontIndirect(&logfont);

  const std::string& caption = Caption();
  // Measured with the unturned canvas font, so tw and th are the upright text's size; the turn is
  // passed separately.
  const sd::TSize extent = canvas.TextExtent(caption);
  const int tw = extent.cx;
  const int th = extent.cy;
  const sd::TPoint at = TextReferencePoint(Width(), Height(), tw, th, turn);

  // The box goes down first, since filling it later would cover the caption.
  if (!myTransparent_) {
    const std::array<sd::TPoint, 4> box = BackgroundBox(Width(), Height(), tw, th, turn);
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(sd::bsSolid);
    canvas.Polygon(box);
  }

  const CaptionLook look{style_->AStyle3D(),      face,
                         style_->AShadeLeftTop(), style_->AShadeRightBottom(),
                         style_->AHShadeOffSet(), style_->AVShadeOffSet()};
  for (const CaptionDraw& draw : CaptionDraws(look, at)) {
    canvas.Font().SetColor(draw.color);
    // Selected again for each draw, after the colour: changing the canvas font can make the canvas
    // put its own font back.
    sd::SelectObject(canvas.Handle(), turned);
    canvas.TextOut(draw.at.X, draw.at.Y, caption);
  }

  // GDI cannot properly delete a font still selected into a device context, so the canvas's own
  // font goes back first.
  sd::SelectObject(canvas.Handle(), canvas.Font().Handle());
  sd::DeleteObject(turned);
}
