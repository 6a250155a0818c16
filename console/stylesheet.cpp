/*
 * Builds the console's CSS as one string: a fixed block of layout rules, then one generated line
 * of colour rules for each entry of standard_palette. The text is put together anew on each call
 * and the caller owns it. The order matters to the cascade: of two rules of equal weight the later
 * one wins, so a bg class overrides the background of .card, while a two-class rule such as
 * .state.dark still beats an fg class.
 */
#include "console/stylesheet.h"

#include <cstdio>

#include "services/drawing/palette.h"

namespace msgshow {
namespace {

// The raw string ends at the first closing parenthesis followed by a double quote, so no rule may
// contain that pair. The class names are a contract with the markup: week_plan_html writes table,
// week, faults and unreadable, and renaming one only here leaves its markup unstyled. The colours
// are written out by hand and do not follow changes to standard_palette.
constexpr std::string_view layout = R"(*{box-sizing:border-box}
body{margin:0;font:16px/1.4 system-ui,sans-serif;background:#f4f4f4;color:#111}
nav{display:flex;flex-wrap:wrap;align-items:center;gap:.25rem 1rem;padding:.5rem 1rem;background:#0000aa;color:#fff}
nav ul{display:flex;flex-wrap:wrap;gap:.25rem 1rem;list-style:none;margin:0;padding:0}
nav a{color:#fff;text-decoration:none;padding:.25rem 0}
nav a[aria-current=page]{border-bottom:3px solid #ffff55}
nav .brand{font-weight:bold}
nav form{margin-left:auto}
main{max-width:70rem;margin:0 auto;padding:1rem}
h1{font-size:1.4rem;margin:.25rem 0 1rem}
h2{font-size:1.15rem;margin:1.5rem 0 .5rem}
a{color:#0000aa}
:focus-visible{outline:3px solid #ff55ff;outline-offset:2px}
button,input,select,textarea{font:inherit}
button{padding:.35rem .8rem;border:1px solid #555;border-radius:4px;background:#fff;cursor:pointer}
button.primary{background:#0000aa;color:#fff;border-color:#0000aa}
button.danger{background:#aa0000;color:#fff;border-color:#aa0000}
input[type=text],input[type=password],input[type=number],select,textarea{padding:.3rem;border:1px solid #777;border-radius:4px;max-width:100%}
textarea{width:100%;font-family:ui-monospace,monospace;font-size:.95rem}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(17rem,1fr));gap:1rem;padding:0;list-style:none}
.card{background:#fff;border:1px solid #ccc;border-radius:6px;padding:.75rem}
.card h2{margin:0 0 .5rem}
.card.alert{border:2px solid #aa0000;margin:0 0 1rem}.card.alert form{margin:.5rem 0}
.cards.small{grid-template-columns:repeat(auto-fill,minmax(11rem,1fr))}
.cards.small h2{margin:.4rem 0 0}.cards.small p{margin:.2rem 0 0;font-size:.85rem}
.picture{display:block;width:100%;height:auto;aspect-ratio:4/3;background:#000;image-rendering:pixelated}
.nopicture{display:flex;align-items:center;justify-content:center;aspect-ratio:4/3;background:#555;color:#fff}
.state{font-weight:bold}
.state.silent,.state.alert{color:#aa0000}.state.dark{color:#555555}.state.damaged{color:#aa00aa}.state.showing{color:#00aa00}
dl{display:grid;grid-template-columns:auto 1fr;gap:.1rem .75rem;margin:.5rem 0}
dt{font-weight:bold}dd{margin:0;overflow-wrap:anywhere}
.notice{padding:.5rem .75rem;border-radius:4px;background:#55ffff;margin:.5rem 0}
.faults{padding:.5rem .75rem;border-radius:4px;background:#ffdddd;border:2px solid #aa0000;margin:.5rem 0}
.faults li{margin:.2rem 0}
.line{background:#fff;border:1px solid #ccc;border-radius:6px;padding:.5rem;margin:.5rem 0}
.line legend{font-weight:bold}
.settings{display:flex;flex-wrap:wrap;gap:.4rem .75rem;align-items:end}
.settings label{display:flex;flex-direction:column;font-size:.85rem}
.linetext{width:100%;font-family:ui-monospace,monospace;font-size:1.1rem;padding:.4rem}
.marker{font-family:ui-monospace,monospace}
.actions{display:flex;flex-wrap:wrap;gap:.4rem;margin:.5rem 0}
.table{overflow-x:auto}
table{border-collapse:collapse;width:100%;background:#fff}
th,td{text-align:left;padding:.35rem .5rem;border-bottom:1px solid #ddd;vertical-align:top}
.week td{font-family:ui-monospace,monospace;font-size:.9rem}
.week th{white-space:nowrap}
.unreadable{color:#aa0000;font-weight:bold}
.thumb{width:160px;max-width:40vw;height:auto;aspect-ratio:4/3;background:#000}
.checks{columns:10rem;padding:0;list-style:none}
.checks li{break-inside:avoid;padding:.1rem 0}
.sr{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)}
)";

}  // namespace

std::string console_stylesheet() {
  std::string css(layout);
  for (size_t k = 0; k < standard_palette.size(); ++k) {
    // With a two-digit index, as in .fg15 and .bg15, the line takes 46 characters and the
    // terminator, so 96 leaves room.
    char rule[96];
    // Keeps the low 24 bits so that %06x gives exactly six digits: 0xFF0000AA becomes 0000aa.
    // Unmasked it would print eight, and CSS would read the last two as opacity.
    const unsigned rgb = standard_palette[k] & 0xFFFFFFu;
    std::snprintf(rule, sizeof rule, ".fg%zu{color:#%06x}.bg%zu{background:#%06x}\n", k, rgb, k,
                  rgb);
    css += rule;
  }
  return css;
}

}  // namespace msgshow
