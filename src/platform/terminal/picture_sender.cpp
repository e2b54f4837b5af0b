/*
 * Turns a page into terminal byte pieces and tracks how far they have been written. Show lays the
 * page out, scales and encodes it, and queues the result; the caller writes NextPiece whole and
 * then calls PieceSent, which keeps open_ and first_of_picture_ in step with the queue. Show,
 * Remove and Forget all go through BreakOff first, so a half-written picture is closed before
 * other bytes follow.
 */
#include "platform/terminal/picture_sender.h"

#include <algorithm>

#include "platform/terminal/picture_encoders.h"

namespace lokr {

namespace {

constexpr char kSaveCursor[] =
    "\x1b"
    "7";
constexpr char kRestoreCursor[] =
    "\x1b"
    "8";
constexpr char kStringEnd[] = "\x1b\\";

std::string MoveTo(int row, int column) {
  // Terminal positions count from 1, the layout's from 0: row 2, column 5 gives "3;6".
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

void PictureSender::Show(const GraphicsScreen& page, int rows, int columns) {
  const PictureLayout layout =
      LayOutPicture(rows, columns, cell_, kind_ == GraphicsKind::kSixel ? 1 : 0, limit_);
  const uint8_t* pixels = page.pixels();
  const size_t count = static_cast<size_t>(kGraphicsWidth) * kGraphicsHeight;
  // queued_ is tested first: page_ is empty until the first Show and must not be compared then.
  if (queued_ && layout == layout_ && std::equal(pixels, pixels + count, page_.begin())) return;
  const std::string closing = BreakOff();
  if (!closing.empty()) pieces_.push_back(closing);
  first_of_picture_ = pieces_.size();
  layout_ = layout;
  page_.assign(pixels, pixels + count);
  queued_ = true;
  // Already noted as queued, so a page with no room is not tried again until it or the layout
  // changes.
  if (layout.width_px <= 0 || layout.height_px <= 0) return;
  drawn_ = true;

  const std::vector<uint8_t> scaled = ScalePage(pixels, layout.width_px, layout.height_px);
  const std::string start = kSaveCursor + MoveTo(layout.row, layout.column);
  if (kind_ == GraphicsKind::kKitty) {
    std::vector<std::string> commands =
        EncodeKitty(scaled, layout.width_px, layout.height_px,
                    {kImageId, layout.offset_x_px, layout.offset_y_px});
    // The old picture goes with the first command: a replacement, never a second image.
    commands.front() = KittyDelete(kImageId) + start + commands.front();
    commands.back() += kRestoreCursor;
    for (std::string& c : commands) pieces_.push_back(std::move(c));
  } else {
    const std::string stream =
        start + EncodeSixel(scaled, layout.width_px, layout.height_px) + kRestoreCursor;
    // Cuts fall anywhere in the stream: 10000 bytes go as 4096, 4096 and 1808.
    for (size_t at = 0; at < stream.size(); at += kSixelPiece)
      pieces_.push_back(stream.substr(at, kSixelPiece));
  }
}

void PictureSender::PieceSent() {
  if (pieces_.empty()) return;
  pieces_.pop_front();
  if (first_of_picture_ > 0) {
    --first_of_picture_;
    return;  // a closing piece
  }
  // True from the first piece written until the last; a picture of one piece is never open.
  open_ = !pieces_.empty();
}

// The queue forgets these bytes, so the caller must write them or queue them again.
std::string PictureSender::BreakOff() {
  std::string closing;
  // Closing pieces not yet written still have to be.
  for (size_t i = 0; i < first_of_picture_; ++i) closing += pieces_[i];
  if (open_) {
    closing += kind_ == GraphicsKind::kKitty ? KittyAbandon() : std::string(kStringEnd);
    closing += kRestoreCursor;
  }
  pieces_.clear();
  first_of_picture_ = 0;
  open_ = false;
  return closing;
}

std::string PictureSender::Remove(bool* redraw_cells) {
  std::string bytes = BreakOff();
  if (redraw_cells) *redraw_cells = drawn_ && kind_ == GraphicsKind::kSixel;
  if (drawn_ && kind_ == GraphicsKind::kKitty) bytes += KittyDelete(kImageId);
  queued_ = drawn_ = false;
  return bytes;
}

void PictureSender::Forget() {
  // A picture on its way is for the old screen; what closes it is still sent.
  const std::string closing = BreakOff();
  if (!closing.empty()) pieces_.push_back(closing);
  first_of_picture_ = pieces_.size();
  queued_ = false;
}

std::string PictureSender::ExitBytes() const {
  // Prepared ahead, it cannot know whether a picture will be open, so the string end always comes
  // first.
  std::string bytes = kStringEnd;
  if (kind_ == GraphicsKind::kKitty) bytes += KittyDelete(kImageId);
  return bytes;
}

}  // namespace lokr
