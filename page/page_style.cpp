/*
 * Writes the opening of each report page: the XHTML document type and root element, then a head
 * with the UTF-8 declaration, a viewport setting, the escaped title and the whole style sheet
 * inline, then the opening body tag. The sheet is one raw literal kept here, so a page needs no
 * other file to display with its styling. Each line of the start, and each line of the sheet, ends
 * with CR LF.
 */
#include "page/page_style.h"

namespace page {
namespace {

// The raw literal starts and ends with a line break, so the sheet sits on lines of its own between
// the style tags. Each numbered colour class (d0 to d7 and dl, h0 to h4, the q- classes, erosion
// and accretion) sets fill and background to one colour. The same class can therefore paint an SVG
// shape or an HTML swatch. The sheet holds no & and no <, which it could not hold raw inside an
// XML document.
constexpr char style[] = R"(
body{font:14px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;color:#1d2430;margin:0;background:#f6f7f9}
main{max-width:1880px;margin:0 auto;padding:8px 20px 40px}
header{background:#1f3b57;color:#fff;padding:14px 20px}
header h1{margin:0;font-size:22px}header p{margin:4px 0 0;opacity:.85}
nav{position:sticky;top:0;background:#fff;border-bottom:1px solid #d8dde3;padding:6px 20px;z-index:2}
nav a{margin-right:16px;color:#1f5c99;text-decoration:none}
section,footer{background:#fff;border:1px solid #d8dde3;border-radius:6px;padding:10px 18px;margin:16px 0}
h2{font-size:18px;margin:6px 0 10px;color:#1f3b57}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
td,th{padding:2px 7px;border-bottom:1px solid #e6e9ee;text-align:right;white-space:nowrap}
table.data{font-size:13px}table.data th{white-space:normal;vertical-align:bottom;min-width:3em}
sup a{text-decoration:none}
th{background:#eef1f5;font-weight:600}
td.t,th.t{text-align:left}
table.kv td:first-child{text-align:left;color:#555}table.kv td{text-align:left;white-space:normal}
.scroll{overflow-x:auto}
td.flags{white-space:normal;min-width:7em}
.warn{background:#fdecea;border-left:4px solid #c0392b;padding:6px 10px}
tr.flagged td{background:#fdecea}
.flag{display:inline-block;background:#c0392b;color:#fff;border-radius:3px;padding:0 5px;margin:1px;font-size:12px}
.ok{color:#1e7d32}
svg{display:block;max-width:100%;height:auto}
svg text{font:12px system-ui,Arial,sans-serif;fill:#333;text-anchor:middle}
svg.series{margin-bottom:8px}
svg text.left{text-anchor:end}svg text.unit{text-anchor:start;font-weight:600}
svg.plan{max-height:900px}
.sea{fill:#fbfcfd}.frame{fill:none;stroke:#888}
.d0{fill:#e3f1fb;background:#e3f1fb}.d1{fill:#cde6f7;background:#cde6f7}.d2{fill:#b0d6f0;background:#b0d6f0}
.d3{fill:#8fc3e7;background:#8fc3e7}.d4{fill:#6dacdc;background:#6dacdc}.d5{fill:#4d93cd;background:#4d93cd}
.d6{fill:#3479b9;background:#3479b9}.d7{fill:#225ea0;background:#225ea0}.dl{fill:#e6d9b8;background:#e6d9b8}
.grid{fill:none;stroke:#1f3b57;stroke-width:1.5;stroke-dasharray:6 3}
.origin{fill:#1f3b57}
.shore line{stroke:#7a4b00;stroke-width:3}.shore .ticks{stroke:#7a4b00;stroke-width:1.2}
text.cellno{fill:#7a4b00;font-size:11px}
.proj{stroke:#555;stroke-width:.8;stroke-dasharray:3 2;fill:none}
.mirror{stroke:#d7301f;stroke-width:1.2;stroke-dasharray:4 2;fill:none}
.landsea line{stroke:#7a4b00;stroke-width:1.4}.landsea text{fill:#7a4b00;font-weight:600}
.sw.gridline{border:2px dashed #1f3b57;background:none}.sw.gridorigin{background:#1f3b57;border-radius:6px}
.arrow{stroke:#111;stroke-width:1.6}marker path{fill:#111}
circle.st{fill:#1d2430;stroke:#fff;stroke-width:1.2}circle.flagged{fill:#d7301f}
text.stno{font-size:11px;font-weight:600;text-anchor:start;paint-order:stroke;stroke:#fff;stroke-width:3px}
text.stno.flagged{fill:#d7301f}
.scalebar path{fill:none;stroke:#111;stroke-width:2}.scalebar text{text-anchor:start}
.north path{fill:#111}.north text{font-weight:700}
.coords path{stroke:#888}
.legend{font-size:13px;color:#333}
.sw{display:inline-block;width:12px;height:12px;border:1px solid #999;vertical-align:middle;margin:0 3px 0 8px}
.sw.st{background:#1d2430;border-radius:6px}.sw.flagged{background:#d7301f;border-radius:6px}
.h0{fill:#fde725;background:#fde725}.h1{fill:#7ad151;background:#7ad151}.h2{fill:#22a884;background:#22a884}
.h3{fill:#2a788e;background:#2a788e}.h4{fill:#414487;background:#414487}
.ring{fill:none;stroke:#bbb;stroke-dasharray:2 2}.ringlabel{font-size:10px;fill:#777}
.offshore{fill:#ececec}text.dir{font-weight:600}
.envelope{fill:#2a788e;stroke:#2a788e;stroke-width:.6}
.axis path{stroke:#888}.axis path.gridline{stroke:#e3e6ea}
.q-cerc{fill:none;stroke:#d95f02;stroke-width:1.6;background:#d95f02}.q-kamphuis{fill:none;stroke:#1b9e77;stroke-width:1.6;background:#1b9e77}
.q-vanrijn{fill:none;stroke:#7570b3;stroke-width:1.6;background:#7570b3}.gross{stroke-dasharray:5 3;stroke-width:1}
.erosion{fill:#d7301f;background:#d7301f}.accretion{fill:#2c7fb8;background:#2c7fb8}
svg.equilibrium{max-width:340px}
.celledge{stroke:#eadcc4}.zero{stroke:#555}.fluxline{fill:none;stroke:#2a788e;stroke-width:1.2}
details.station{border-top:1px solid #e6e9ee;padding:4px 0}
details.station summary{cursor:pointer;padding:3px 0}
details.station[open] summary{font-weight:600}
.pair{display:flex;flex-wrap:wrap;gap:20px;align-items:flex-start;margin-top:12px}
.pair svg.rose{width:300px}
td.q1{background:#eaf3f7}td.q2{background:#c9e2ec}td.q3{background:#96c6d8}td.q4{background:#5fa3bf}
td.total,th.total{font-weight:600;background:#f3f4f6}
ol.defs li{margin:4px 0}
)";

}  // namespace

// The literal parts go out unescaped as Markup, and only the title passes through Text. A title
// holding & or < therefore keeps the document well-formed XML. The sheet goes through Lines so its
// raw LF line ends become CR LF like the rest. As XHTML, the meta elements are closed with />.
void write_page_start(Page& page, std::string_view title) {
  page << "<!DOCTYPE html>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\r\n"
          "<head><meta charset=\"utf-8\"/><meta name=\"viewport\" content=\"width=device-width, "
          "initial-scale=1\"/><title>"
       << Text{title} << "</title>\r\n<style>" << Lines{style} << "</style></head>\r\n<body>\r\n";
}

}  // namespace page
