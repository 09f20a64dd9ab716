#include "report/counted_view.hpp"

#include <optional>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/encoding.hpp>
#include <xferbar/platform/text_output.hpp>
#include "platform/exit_status.hpp"
#include "report/chart_page.hpp"
#include "report/json_report.hpp"
#include "report/local_today.hpp"
#include "report/log_file.hpp"
#include "report/text_report.hpp"
#include "report/top_page.hpp"

namespace report {
namespace {

using xferbar::dos::exit_failure;
using xferbar::dos::exit_success;

// A day as the pages show it, MM/DD/YY, as the log's own YYMMDD would give it.
period_date shown_date(day_number day) {
    const civil_day date = civil_of(day);
    const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
    const int yy = date.year % 100;
    return {digit(date.month / 10), digit(date.month), '/',
            digit(date.day / 10),   digit(date.day),   '/',
            digit(yy / 10),         digit(yy),         '\0'};
}

// The counts as the pages show them: the period is the first and the last day counted.
activity with_period(const log_tally& found) {
    activity shown = found.counted;
    if (found.span) {
        shown.start_date = shown_date(found.span->first);
        shown.end_date = shown_date(found.span->last);
    }
    return shown;
}

void write_json(const log_tally& found, std::string_view caller, const top_lists* top) {
    xferbar::dos::set_encoding(xferbar::dos::encoding::utf8);
    xferbar::dos::write(json_report(found.counted, caller, found.span, top));
    // A line feed alone: JSON is no DOS text.
    xferbar::dos::write_raw("\n");
}

}  // namespace

int show_counted_view(const view_choice& view, std::string_view caller, report_mode mode,
                      bool ansi) {
    // JSON is read by programs, which a cleared screen would only confuse; a caller without
    // ANSI gets no escape sequence.
    if (!view.json && ansi) {
        xferbar::dos::clrscr();
    }
    tally_request request;
    request.user = caller;
    request.days = counted_days(view, local_today());
    request.user_counts = view.json || !view.top;
    request.callers = view.top.has_value();
    const std::optional<log_tally> found = tally_file(request);
    if (!found) {
        return exit_failure;
    }
    std::optional<top_lists> top;
    if (view.top) {
        top = rank_callers(found->callers, caller, static_cast<std::size_t>(*view.top));
    }
    if (view.json) {
        write_json(*found, caller, top ? &*top : nullptr);
        return exit_success;
    }
    const activity shown = with_period(*found);
    if (top) {
        mode == report_mode::text ? print_top_text(*top, shown) : draw_top_chart(*top, shown);
    } else {
        mode == report_mode::text ? print_text_report(shown) : draw_chart_page(shown);
    }
    return exit_success;
}

}  // namespace report
