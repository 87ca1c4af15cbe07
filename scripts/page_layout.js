// scripts/page_layout.js: appended by scripts/report_check.sh to its own copy
// of a run report (the report itself holds no script), to measure the page as
// the browser lays it out. Writes one line into <pre id="layout">: "ok", or
// what is wrong at this window width.
(function () {
  var width = window.innerWidth, problems = [];
  if (document.documentElement.scrollWidth > width + 1)
    problems.push("the page is " + document.documentElement.scrollWidth + " px wide");
  var summary = document.getElementById("summary");
  if (summary && summary.scrollWidth > summary.clientWidth + 1)
    problems.push("the summary runs " + (summary.scrollWidth - summary.clientWidth) + " px past its card");
  document.querySelectorAll(".scroll").forEach(function (box) {
    if (box.scrollHeight > box.clientHeight + 1)
      problems.push("a scroll box hides " + (box.scrollHeight - box.clientHeight) + " px of its table");
    if (width >= 1400 && box.scrollWidth > box.clientWidth + 1)
      problems.push("a table is " + (box.scrollWidth - box.clientWidth) + " px wider than its card");
  });
  if (width >= 1400) {
    var table = document.querySelector("#stations table");
    var heads = table ? table.querySelectorAll("th") : [];
    for (var k = 0; k < heads.length; ++k) {
      var text = heads[k].textContent;
      if ((text.indexOf("flags") === 0 || text.indexOf("bad steps") === 0) &&
          heads[k].getBoundingClientRect().right > width)
        problems.push("the station table's " + text + " column is out of sight");
    }
  }
  var out = document.createElement("pre");
  out.id = "layout";
  out.textContent = problems.length ? problems.join("; ") : "ok";
  document.body.appendChild(out);
})();
