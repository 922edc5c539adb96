#include "mkmedium/report.h"

#include <algorithm>
#include <cstdio>

#include "checksum/sum_list.h"

#include "mkmedium/medium_list.h"
#include "stardrift_version.h"

namespace mkmedium {

std::string Ratio(std::uint64_t size, std::uint64_t stored) {
  if (size == 0) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * static_cast<double>(stored) / size);
  return buf;
}

namespace {

struct Row {
  std::string cells[5];
};

std::string Pad(const std::string& s, std::size_t width, bool right) {
  std::string fill(width > s.size() ? width - s.size() : 0, ' ');
  return right ? fill + s : s + fill;
}

}  // namespace

std::string FormatTable(const MediumResult& result) {
  std::vector<Row> rows;
  rows.push_back({{"File", "Stored as", "Size", "Stored", "Ratio"}});
  std::uint64_t total = 0, stored = 0;
  for (const MediumEntry& f : result.files) {
    rows.push_back({{f.installed, f.storedAs, std::to_string(f.size), std::to_string(f.storedSize),
                     Ratio(f.size, f.storedSize)}});
    total += f.size;
    stored += f.storedSize;
  }
  rows.push_back(
      {{"Total", "", std::to_string(total), std::to_string(stored), Ratio(total, stored)}});
  if (result.setupSize) {
    std::string size = std::to_string(*result.setupSize);
    rows.push_back({{"(installer)", kSetupName, size, size, "copied"}});
  }

  std::size_t width[5] = {};
  for (const Row& r : rows) {
    for (int c = 0; c < 5; ++c) width[c] = std::max(width[c], r.cells[c].size());
  }
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // The totals stand apart from the files above them.
    if (i == rows.size() - (result.setupSize ? 2 : 1)) {
      std::string rule;
      for (int c = 0; c < 5; ++c) rule += std::string(width[c], '-') + (c < 4 ? "  " : "");
      out += rule + "\n";
    }
    std::string line;
    for (int c = 0; c < 5; ++c) line += Pad(r.cells[c], width[c], c >= 2) + (c < 4 ? "  " : "");
    out += line + "\n";
  }
  return out;
}

SpaceReport Space(const MediumResult& result) {
  std::uint64_t full = 0, minimum = 0;
  for (const MediumEntry& f : result.files) {
    full += f.size;
    if (f.inMinimum) minimum += f.size;
  }
  SpaceReport report;
  report.fullKb = static_cast<std::uint64_t>(medium::SpaceAskedKb(true, full));
  report.minimumKb = static_cast<std::uint64_t>(medium::SpaceAskedKb(false, minimum));
  report.summary = "A full install needs " + std::to_string(report.fullKb) +
                   " Kb, a minimum install " + std::to_string(report.minimumKb) +
                   " Kb: the installer shows and checks these, the larger of the " +
                   std::to_string(kFullInstallKb) + " and " + std::to_string(kMinimumInstallKb) +
                   " Kb each states and its files' whole Kb.";
  return report;
}

std::string FixedAndVaried(const MediumResult& result, const SpaceReport& space) {
  std::uint64_t bytes = 0;
  for (const MediumEntry& f : result.files) bytes += f.size;
  auto link = [](const medium::Link& l) {
    return "\"" + std::string(l.title) + "\" to " + l.target;
  };
  std::string out =
      "What the installer takes from SETUP.EXE, the same on every medium:\n"
      "  product      " STARDRIFT_PRODUCT_NAME " by " STARDRIFT_COMPANY_NAME
      ", version " STARDRIFT_VERSION_TEXT
      "\n"
      "  files        the " +
      std::to_string(GameFiles().size()) +
      " names above, in that order\n"
      "  directory    " +
      std::string(medium::kDefaultDirectory) +
      ", unless the user or /D chooses another\n"
      "  group        \"" +
      medium::kDefaultGroup +
      "\", unless the user or /GROUP chooses another\n"
      "  links        " +
      link(medium::kProgramLink) + "; " + link(medium::kHelpLink) +
      " (a full install)\n"
      "  space shown  at least " +
      std::to_string(kFullInstallKb) + " Kb for a full install, " +
      std::to_string(kMinimumInstallKb) +
      " Kb for a minimum one\n"
      "What it takes from this medium:\n"
      "  the files    " +
      std::to_string(bytes) + " bytes; the space shown is " + std::to_string(space.fullKb) +
      " Kb for a full install, " + std::to_string(space.minimumKb) +
      " Kb for a minimum one\n"
      "  checked      every file against " +
      checksum::kSumListName + ", so that the installation can be uninstalled\n";
  out += result.setupSize ? "  the program  SETUP.EXE, " + std::to_string(*result.setupSize) +
                                " bytes, as it was given\n"
                          : "  the program  none (--no-setup): the medium cannot be installed "
                            "until a SETUP.EXE is put beside its files\n";
  return out;
}

}  // namespace mkmedium
