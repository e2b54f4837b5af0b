#pragma once
// The Bode plot's dB scale: the dB over the plot's full height and the gain at its top
// edge. The screens keep it between visits; the page is drawn in it.

namespace lokr {

// The arrows change the span with the 0 dB line kept on its grid line; PgUp and PgDn
// move the scale by half the span.
struct BodeView {
  float db_span = 120;
  float top_db = 60;  // 0 dB on the middle line
};

}  // namespace lokr
