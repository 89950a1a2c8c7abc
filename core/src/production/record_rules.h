#pragma once

#include "production/field_rules.h"

// The rules of every record of the two planning records, one table each, in the order of their fields.
namespace quillane::production::rules {

/// Tags and elements take a category that is standard or listed in the stored `categories`.
RecordRule tag_rule(OrderedJson const& categories);
RecordRule element_rule(OrderedJson const& categories);
RecordRule const& scene_breakdown_rule();
RecordRule const& contact_rule();
RecordRule const& location_rule();
RecordRule const& schedule_rule();
RecordRule const& call_sheet_rule();
RecordRule const& shot_rule();
RecordRule const& edit_note_rule();
RecordRule const& vfx_shot_rule();
RecordRule const& music_cue_rule();
RecordRule const& deliverable_rule();
RecordRule const& take_rule();
RecordRule const& daily_report_rule();
RecordRule const& candidate_rule();
RecordRule const& adr_cue_rule();
RecordRule const& credit_section_rule();
RecordRule const& gear_rule();
RecordRule const& approval_rule();
RecordRule const& alert_rule();
RecordRule const& festival_rule();
RecordRule const& paperwork_rule();

RecordRule const& budget_line_rule();
RecordRule const& deal_rule();
/// An expense; its `lineId` is checked against the lines by the budget reader.
RecordRule const& expense_rule();

}
