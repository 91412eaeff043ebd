# Whole updates with the real pauses: release build only (scripts/test).
set_tests_properties(RealtimeUpdateTest PROPERTIES LABELS realtime)
