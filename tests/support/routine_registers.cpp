// What each guest routine keeps and hands back, as its description gives
// it: the general registers it preserves (those it names as kept, and those
// its described steps never write), the registers that carry its results,
// and the arithmetic flags it returns. A routine that is not listed keeps
// nothing. Stubs in tests follow these rows (tests/support/guest_harness.h).
#include "support/guest_harness.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

constexpr uint8_t R(GuestReg reg) { return static_cast<uint8_t>(1u << reg); }

struct Row {
  uint32_t address;
  StubContract contract;
};

// By address; the routine's name in the comment.
constexpr Row ROWS[] = {
    {0x00400003u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // start_sample
    {0x00400010u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // start_sample
    {0x004000b8u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // start_sample_looped
    {0x00400178u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // stop_playing_samples
    {0x004001e4u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // call_sound_shutdown
    {0x004001f0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // timer_tick_callback
    {0x004002a8u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // decode_lzw_image
    {0x0040065cu, {R(EDX) | R(EBX) | R(EBP), R(EAX), 0}},  // dpmi_cpu_is_486
    {0x0040068cu, {R(EDX) | R(EBP) | R(ESI), R(EAX), 0}},  // apply_input_settings
    {0x00400818u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // flush_level_banks
    {0x00400870u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // load_file_record
    {0x00400d84u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // save_file_record
    {0x00400de0u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // load_to_low_pool
    {0x00401190u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // load_bank_file
    {0x00401a30u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // ensure_record_loaded
    {0x00401c90u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // load_slot_banks
    {0x00401dd4u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // slot_bank_base
    {0x00401dfcu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // bank_42_address
    {0x00401e04u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // resolve_bank_address
    {0x00402494u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // alloc_dos_block_locked
    {0x004025a0u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // dpmi_set_real_mode_vector
    {0x0040295cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // guest_main
    {0x00403931u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // read_stream_block
    {0x00403935u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // read_stream_block
    {0x004039a0u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // alloc_locked
    {0x004039c1u, {R(EBP) | R(ESI), 0, 0}},  // free_locked
    {0x004039e2u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // alloc_dos_memory_locked
    {0x00403a67u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // free_dos_memory; EAX = the interrupt call's result, which rtl_interrupt_call hands back
    {0x00403a93u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // lock_linear_range
    {0x00403afcu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // unlock_linear_range
    {0x00403b21u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // lock_region
    {0x00403b38u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // unlock_region
    {0x0040410cu, {R(EBP) | R(ESI), R(EAX), 0}},  // file_size
    {0x00404158u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // load_whole_file
    {0x004042c8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // reset_display_lists; it saves what it uses and its steps write no other register
    {0x00404348u, {R(EBP) | R(ESI) | R(EDI), R(EBX), STUB_ZF}},  // find_first_visible_item; ESI and EDI kept for spawn_visible_items: its steps write only EBX and ZF, and spawn_item takes the same descriptor and item array after it
    {0x00404382u, {R(EBP), 0, 0}},  // cull_layer
    {0x00404413u, {R(EBP), 0, 0}},  // spawn_visible_items; no flag handed back: its description names no result, and cull_layer returns at once after it
    {0x004044ecu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // spawn_item; ESI and EDI kept for spawn_visible_items: its steps write neither, and its caller reads the descriptor in ESI and the item array in EDI after each call
    {0x0040458bu, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI), 0, 0}},  // cull_object_list; ECX and EDX kept: its steps only read the window in CX/DX, which cull_layer tests the strip against after the call
    {0x004045f0u, {R(EBP), 0, 0}},  // scene_cull_process
    {0x00404615u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // cull_offscreen_sprites
    {0x00404667u, {R(EBX) | R(EBP), 0, 0}},  // cull_layer_entry
    {0x00404680u, {R(EBP), 0, 0}},  // start_image_cycle
    {0x00404699u, {R(EBP), 0, 0}},  // image_cycle_process
    {0x00404789u, {R(EBP), R(EDX) | R(EBX), 0}},  // scene_setup_process_4276b4
    {0x00404799u, {R(EBP), 0, 0}},  // scene_setup_parallax
    {0x00404870u, {R(EBP), 0, 0}},  // fly_by_process
    {0x00404920u, {R(EBP), 0, 0}},  // parallax_band_process
    {0x0040494au, {R(EBP), 0, 0}},  // wrapping_chains_process
    {0x004049fbu, {R(EBP), 0, 0}},  // scene_setup_drifting_chains
    {0x00404a1au, {R(EBP), 0, 0}},  // drifting_chains_process
    {0x00404b2du, {R(EBP), 0, 0}},  // build_layer_chain
    {0x00404bb8u, {R(EBP), 0, 0}},  // class_image_cycle_process
    {0x00404c9bu, {R(EBP), 0, 0}},  // scene_setup_image_cycle
    {0x00404cabu, {R(EBP), 0, 0}},  // list_image_cycle_process
    {0x00404d2du, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // start_scene; EBP kept for its callers: its steps never write EBP (the scene's set-up only creates processes, which keeps EBP) and the screens sleep and return through their EBP stack after it
    {0x00404dd6u, {R(EBP), 0, 0}},  // camera_process
    {0x00404deau, {R(EBP), 0, 0}},  // camera_loop
    {0x00404f52u, {R(EBP), 0, 0}},  // scroll_to_object
    {0x00404ff1u, {R(EBP), 0, 0}},  // scroll_right_to_fighter
    {0x00405032u, {R(EBP), 0, 0}},  // scroll_left_to_fighter
    {0x004050fau, {R(EBP), 0, 0}},  // camera_after_pause
    {0x00405118u, {R(EBP), 0, 0}},  // camera_after_object
    {0x00405144u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m05; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405166u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p05; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405186u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m1; ESI and EDI kept: every layer-speed routine preserves them
    {0x004051a6u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p1; ESI and EDI kept: every layer-speed routine preserves them
    {0x004051bfu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m125; ESI and EDI kept: every layer-speed routine preserves them
    {0x004051e6u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p125; ESI and EDI kept: every layer-speed routine preserves them
    {0x0040520bu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m15; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405231u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p15; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405255u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m2; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405277u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p2; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405297u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m3; ESI and EDI kept: every layer-speed routine preserves them
    {0x004052bau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p3; ESI and EDI kept: every layer-speed routine preserves them
    {0x004052dbu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m35; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405306u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p35; ESI and EDI kept: every layer-speed routine preserves them
    {0x0040532fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m4; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405352u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p4; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405373u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_m5; ESI and EDI kept: every layer-speed routine preserves them
    {0x00405396u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // layer_speed_p5; ESI and EDI kept: every layer-speed routine preserves them
    {0x004053b7u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // clear_layer_state
    {0x004053e8u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // validate_settings
    {0x0040545bu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // update_settings_checksum
    {0x0040547eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_OF}},  // read_option
    {0x0040548fu, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), STUB_CF | STUB_ZF | STUB_SF | STUB_OF}},  // read_counter; EAX kept, EBX = the counter, ZF and SF from it, CF = OF = 0
    {0x004054a0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // add_to_counter
    {0x004054b4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // increment_counter; its registers: "all preserved"
    {0x004054c1u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // clear_counter
    {0x004054d9u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // load_settings
    {0x004054feu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // save_settings; its registers: "all preserved"
    {0x00405510u, {R(ESI), R(EBX) | R(EBP) | R(EDI), 0}},  // call_on_ebp_stack; ESI as the print routines it runs leave it: their steps never write ESI
    {0x0040553fu, {R(ESI), R(EBP), 0}},  // print_text
    {0x00405558u, {R(ESI), R(EBP), 0}},  // print_text_objects_centred
    {0x00405571u, {R(ESI), R(EBP), 0}},  // print_text_objects_centred_4008
    {0x0040558au, {R(ESI), R(EBP), 0}},  // print_text_shadowed
    {0x004055a3u, {R(ESI), R(EBP), 0}},  // print_text_objects_shadowed
    {0x004055b9u, {R(ESI), R(EBP), 0}},  // print_text_objects_shadowed_right
    {0x004055cfu, {R(ESI), R(EBP), 0}},  // print_text_objects_shadowed_centred
    {0x004055e5u, {R(ESI), R(EBP), 0}},  // print_text_objects_shadowed_centred_8
    {0x004055fbu, {R(ESI), R(EBP), 0}},  // print_text_shadowed_centred
    {0x00405611u, {R(ESI), R(EBP), 0}},  // print_text_shadowed_right
    {0x00405627u, {R(ESI), R(EBP), 0}},  // print_text_keep_mode
    {0x00405d03u, {R(EAX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(ECX) | R(EDI), 0}},  // expand_text; EDX kept for call_on_ebp_stack, whose routine runs with the caller's EDX after the expansion
    {0x00405d0du, {R(EAX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(ECX) | R(EDI), 0}},  // expand_text_nested; EDX kept for call_on_ebp_stack, whose routine runs with the caller's EDX after the expansion
    {0x00406042u, {R(EAX) | R(ECX) | R(ESI) | R(EDI), R(EBP), 0}},  // align_text_line; EAX (the delay) and EDI (the text) kept: its steps write neither and measure_text_line preserves both; ECX (the line start a later 0Dh returns to) and ESI (the process a delay puts to sleep) kept for the text body, which reads both after it
    {0x004060a0u, {R(EAX) | R(ECX) | R(ESI) | R(EDI), R(EBP), 0}},  // load_font_metrics; its steps write only the metrics word, and the text body reads the delay (EAX), the line start (ECX), the process (ESI) and the text (EDI) after it
    {0x004061f1u, {R(EBP), R(EAX) | R(EBX) | R(EDI), STUB_CF | STUB_ZF}},  // next_text_char
    {0x0040620cu, {R(EBP), R(EAX) | R(EBX) | R(EDI), STUB_CF}},  // next_directive_char
    {0x0040621au, {R(EBP), R(EDI), 0}},  // fetch_text_argument
    {0x004062e9u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // measure_text_line; ECX and ESI kept: its walk never writes them, and align_text_line's caller reads both after it
    {0x004063b5u, {R(ECX) | R(EBP), R(EDI), 0}},  // format_decimal_grouped
    {0x004063e1u, {R(EBP), R(EDI), 0}},  // format_decimal
    {0x004064a0u, {R(ECX) | R(EBX) | R(EBP), R(EDI), 0}},  // format_hex
    {0x00406580u, {R(EBP), R(EDI), 0}},  // format_bcd
    {0x0040668cu, {0, R(EBP) | R(EDI), 0}},  // run_descriptor_list
    {0x00406698u, {R(ECX) | R(EBP) | R(ESI), R(EAX) | R(EDX) | R(EBX) | R(EDI), 0}},  // load_descriptor24; EBP kept: its steps write only EDX, EBX, EAX, EDI and the four scratch dwords
    {0x004066c7u, {R(ESI), R(EBX) | R(EBP) | R(EDI), 0}},  // call_descriptor24; ESI as the print routines it runs leave it: their steps never write ESI
    {0x004066d1u, {R(ECX) | R(ESI), R(EAX) | R(EBP) | R(EDI), 0}},  // object_copy_body
    {0x004066f0u, {R(EBP), R(EAX), 0}},  // bios_set_video_mode
    {0x004066f8u, {R(EBP), R(EAX), 0}},  // bios_get_video_mode
    {0x00406708u, {0, R(EAX) | R(ECX) | R(EDX) | R(ESP) | R(EBP) | R(ESI) | R(EDI), 0}},  // draw_sprite
    {0x00406797u, {R(EBP), R(EAX) | R(ECX) | R(EBX) | R(EDI), 0}},  // init_screen_buffers
    {0x004067d0u, {0, R(ESI), 0}},  // present_back_buffer
    {0x004068cbu, {R(EBP), R(ECX) | R(ESI) | R(EDI), 0}},  // copy_screen_320x200
    {0x00406be3u, {R(EAX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(ECX) | R(EDI), 0}},  // fill_screen_320x200; its steps write only CL and EDI
    {0x00406d71u, {R(EBP), 0, 0}},  // fill_screen_320x200
    {0x00406d74u, {0, R(ECX), 0}},  // copy_changed_dwords_320x200
    {0x00406d76u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406d80u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406d8cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406d98u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406da4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406db0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406dbcu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406dc8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406dd4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406de0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406decu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406df8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e04u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e10u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e1cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e28u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e34u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e40u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e4cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e58u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e64u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e70u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e7cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e88u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406e94u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ea0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406eacu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406eb8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ec4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ed0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406edcu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ee8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ef4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f06u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f18u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f2au, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f3cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f4eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f60u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f72u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f84u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406f96u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406fa8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406fbau, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406fccu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406fdeu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00406ff0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407002u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407014u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407026u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407038u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040704au, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040705cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040706eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407080u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407092u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070a4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070b6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070c8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070dau, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070ecu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004070feu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407110u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407122u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407134u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407146u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407158u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040716au, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040717cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040718eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071a0u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071b2u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071c4u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071d6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071e8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004071fau, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040720cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040721eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407230u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407242u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407254u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040726eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407270u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040727fu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040728eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040729du, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072acu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072bbu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072cau, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072d9u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072e8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004072f7u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407306u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407315u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407324u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407333u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407342u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407351u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407360u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040736fu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040737eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040738du, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040739cu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073abu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073bau, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073c9u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073d8u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073e7u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004073f6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407405u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407414u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407423u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407432u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407441u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407456u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040746eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407486u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040749eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004074b6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004074ceu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004074e6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004074feu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407516u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040752eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407546u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040755eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407576u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040758eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004075a6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004075beu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004075d6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004075eeu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407606u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040761eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407636u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040764eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407666u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040767eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407696u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004076aeu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004076c6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004076deu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004076f6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040770eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407726u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040773eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407756u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040776eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407786u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040779eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004077b6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004077ceu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004077e6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004077feu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407816u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040782eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407846u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040785eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x00407876u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x0040788eu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004078a6u, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004078beu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004078deu, {R(EBP), 0, 0}},  // copy_changed_dwords_320x200
    {0x004078e0u, {R(ESI), R(EBP) | R(EDI), 0}},  // ai_script_run_with_reactions; EDI as the sleep and ai_reaction_dispatch give it back; ai_4078e0_then_idle goes on to fighter_idle, which reads EDI
    {0x004078f7u, {R(EBP), 0, 0}},  // ai_script_run_with_reactions
    {0x00407901u, {R(EBP), 0, 0}},  // ai_script_run_with_reactions
    {0x00407906u, {R(EBP), 0, 0}},  // ai_script_run_with_reactions
    {0x0040790bu, {R(EBP), 0, 0}},  // ai_script_run_with_reactions
    {0x00407917u, {R(EBP), 0, 0}},  // ai_script_run_with_reactions
    {0x0040791du, {R(EBP), 0, 0}},  // player1_drop_in
    {0x00407926u, {R(EBP), 0, 0}},  // player1_drop_in
    {0x00407935u, {R(EBP), 0, 0}},  // player1_drop_in
    {0x00407949u, {R(EBP), 0, 0}},  // player1_drop_in
    {0x0040794bu, {R(EBP), 0, 0}},  // player2_drop_in
    {0x0040795au, {R(EBP), 0, 0}},  // player2_drop_in
    {0x0040796eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_drop_in; never returns (the kind's routine goes on)
    {0x00407978u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407987u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x0040798eu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x0040799du, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x004079a2u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x004079d6u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x004079ddu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x004079e7u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x004079f6u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a0au, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a14u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a1du, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a22u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a2cu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a3bu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a4fu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a59u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a5eu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a68u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a6fu, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a74u, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a7du, {R(EBP), 0, 0}},  // fighter_drop_in
    {0x00407a82u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_banks_ensure_loaded; ESI and EDI kept: its steps never write them, slot_bank_base and load_slot_banks keep both and the sleep gives them back; the jump-ins create the fighter with ESI after it
    {0x00407a8du, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407a91u, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407a9eu, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407aa8u, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407aaau, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407abbu, {R(EBP), 0, 0}},  // fighter_banks_ensure_loaded
    {0x00407ac1u, {R(EBP), 0, 0}},  // player1_jump_in
    {0x00407ad0u, {R(EBP), 0, 0}},  // player1_jump_in
    {0x00407ad5u, {R(EBP), 0, 0}},  // player1_jump_in
    {0x00407ae6u, {R(EBP), 0, 0}},  // player1_jump_in
    {0x00407af0u, {R(EBP), 0, 0}},  // player1_jump_in
    {0x00407b06u, {R(EBP), 0, 0}},  // player2_jump_in
    {0x00407b15u, {R(EBP), 0, 0}},  // player2_jump_in
    {0x00407b1au, {R(EBP), 0, 0}},  // player2_jump_in
    {0x00407b2eu, {R(EBP), 0, 0}},  // player2_jump_in
    {0x00407b38u, {R(EBP), 0, 0}},  // player2_jump_in
    {0x00407b4cu, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b51u, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b58u, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b5du, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b5fu, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b75u, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b89u, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b98u, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407b9fu, {R(EBP), 0, 0}},  // fighter_jump_in
    {0x00407ba4u, {R(ESI) | R(EDI), R(EBP), 0}},  // entrance_wait_opponent_still; EBP handed back: it returns through the EBP stack; ESI and EDI kept: its steps never write them, the sleep gives them back and find_process_by_id_keep_ebx and process_restart keep both; the entrances create the fighter with ESI after it
    {0x00407baeu, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407bbau, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407bc4u, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407bceu, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407bf4u, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407bfau, {R(EBP), 0, 0}},  // entrance_wait_opponent_still
    {0x00407c00u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // entrance_pick_start_x; it writes no register
    {0x00407c16u, {R(EBP), 0, 0}},  // entrance_pick_start_x
    {0x00407c20u, {R(EBP), 0, 0}},  // entrance_pick_start_x
    {0x00407c21u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c26u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c30u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c3au, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c3fu, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c4bu, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c57u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c66u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c7fu, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c81u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c90u, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407c9fu, {R(EBP), 0, 0}},  // same_kind_palette_loop
    {0x00407ca1u, {R(EBP) | R(ESI), 0, 0}},  // player1_fighter_start
    {0x00407cabu, {R(EBP), 0, 0}},  // player1_fighter_start
    {0x00407cadu, {R(EBP) | R(ESI), 0, 0}},  // player2_fighter_start
    {0x00407cb7u, {R(EBP), 0, 0}},  // player2_fighter_start
    {0x00407cc4u, {R(EBP), 0, 0}},  // fighter_await_round
    {0x00407cd3u, {R(EBP), 0, 0}},  // fighter_await_round
    {0x00407cddu, {R(EBP), 0, 0}},  // fighter_await_round
    {0x00407cdfu, {0, 0, 0}},  // ai_fighter_start
    {0x00407ce4u, {0, 0, 0}},  // ai_fighter_main
    {0x00407d00u, {0, 0, 0}},  // ai_fighter_main
    {0x00407d0cu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d11u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d16u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d1bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d20u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d26u, {R(ECX) | R(EDX), 0, 0}},  // ai_fighter_main_loop
    {0x00407d2bu, {R(ECX) | R(EDX), 0, 0}},  // ai_fighter_main_loop
    {0x00407d34u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d3cu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d4du, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d52u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d55u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d5fu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d61u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d66u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d6bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d75u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d7cu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d86u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d8bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d90u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d95u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d9au, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407d9fu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407da5u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407dabu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407db0u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407db5u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407dbbu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407dc0u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407dc6u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407ddfu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407de4u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407deau, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407defu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407df8u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e02u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e11u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e21u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e2fu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e39u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e3bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e40u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e42u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e47u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e49u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e4eu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e5eu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e63u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e6cu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e71u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e76u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e7bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e81u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e8bu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e91u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e96u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e98u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407e9du, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407ea3u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407ea8u, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407eaeu, {0, 0, 0}},  // ai_fighter_main_loop
    {0x00407eb3u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407eb8u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ebdu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ec7u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407eccu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ed1u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ed6u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ed8u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407eddu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407edfu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ee4u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ef3u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_wait_while_opponent_airborne
    {0x00407ef5u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_close_attack
    {0x00407efau, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_close_attack
    {0x00407efcu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_close_attack
    {0x00407f38u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_close_attack
    {0x00407f3du, {0, 0, 0}},  // ai_special_move_by_kind
    {0x00407f47u, {0, 0, 0}},  // ai_special_move_by_kind
    {0x00407f4fu, {0, 0, 0}},  // ai_special_move_by_kind
    {0x00407f5eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_random_move
    {0x00407f6du, {R(EBP), 0, 0}},  // ai_attack_sequence_39h_back_off
    {0x00407fa9u, {R(EBP), 0, 0}},  // ai_attack_sequence_39h_back_off
    {0x00407faeu, {R(EBP), 0, 0}},  // ai_attack_sequence_39h_level
    {0x00407fb8u, {R(EBP), 0, 0}},  // ai_attack_sequence_39h_level
    {0x00407fefu, {R(EBP), 0, 0}},  // ai_attack_sequence_39h_level
    {0x00407ff4u, {R(EBP), 0, 0}},  // ai_attack_sequence_13h_level
    {0x00407ffeu, {R(EBP), 0, 0}},  // ai_attack_sequence_13h_level
    {0x00408035u, {R(EBP), 0, 0}},  // ai_attack_sequence_13h_level
    {0x0040803au, {R(EBP), 0, 0}},  // ai_attack_script26h
    {0x00408049u, {R(EBP), 0, 0}},  // ai_attack_script26h
    {0x0040804eu, {R(EBP), 0, 0}},  // ai_attack_script3Dh
    {0x0040805du, {R(EBP), 0, 0}},  // ai_attack_script3Dh
    {0x00408062u, {R(EBP), 0, 0}},  // ai_crouch_attack
    {0x00408067u, {R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EBP), 0}},  // ai_walk_to_distance; ESI and EDI kept: its steps never write them, the sleep restores them and every routine it calls and comes back from keeps them (ai_reaction_dispatch returns only through ai_reaction_return to it)
    {0x0040806cu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408072u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x0040807cu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408081u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408086u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x0040808bu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408090u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408096u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x0040809bu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x0040809du, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080a2u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080a8u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080adu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080b6u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080bbu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080c5u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080c7u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080dau, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080dfu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080e1u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080ebu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080f1u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x004080fdu, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408102u, {R(EBP), R(EAX), 0}},  // ai_walk_to_distance
    {0x00408108u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // ai_throw_distance_for_level
    {0x00408112u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // ai_throw_distance_for_level
    {0x0040811au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_start_walk_forward; ESI and EDI kept: its steps and object_kind_is, script_select_for_kind, script_set_delay and set_walk_velocity_toward never write them
    {0x0040812eu, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408130u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x0040813au, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x0040813fu, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408147u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408150u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x0040815au, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408164u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408165u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x0040816fu, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x00408179u, {R(EBP), 0, 0}},  // fighter_start_walk_forward
    {0x0040817au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_init_process; EBP, ESI and EDI kept: its steps only write fields of the record ESI, and level_table_word and fighter_reset_state keep all three
    {0x00408189u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_init_process
    {0x00408197u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_init_process
    {0x004081aau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_init_process
    {0x004081bau, {0, 0, 0}},  // ai_main_again
    {0x004081bfu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_check; EBP, ESI and EDI kept: it returns only after opponent_action_in_113_302_201 and level_table_word, which keep all three; a rush never returns
    {0x004081c4u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_check
    {0x004081c6u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_check
    {0x004081d0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_check
    {0x004081d9u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_check
    {0x004081dau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook; EBP, ESI and EDI kept: it returns only after opponent_is_blocking and opponent_distance_x, which leave them as they were, and ai_attack_sequence goes on with them; the throw never returns
    {0x004081dfu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook
    {0x004081e1u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook
    {0x004081e6u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook
    {0x004081ebu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook
    {0x004081f7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_rush_throw_hook
    {0x004081f8u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_rush
    {0x00408212u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_rush
    {0x0040824bu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_rush
    {0x00408250u, {R(EDI), R(ECX) | R(EBP) | R(ESI), 0}},  // ai_attack_sequence; EDI kept: its steps never write it, and the routines it calls and its sleeps give the fighter's object back
    {0x00408287u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408295u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082aeu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082b5u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082b7u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082bfu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082c4u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082c6u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082ccu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082d5u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082eeu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082f5u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082f7u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004082ffu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408304u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408306u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x0040830cu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408315u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x0040831au, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x0040832bu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x0040833bu, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408340u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x00408354u, {R(EBP), 0, 0}},  // ai_attack_sequence
    {0x004083b4u, {R(EBP), 0, 0}},  // ai_attack_script36h
    {0x004083c3u, {R(EBP), 0, 0}},  // ai_attack_script36h
    {0x004083c8u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004083ddu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004083f1u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004083fbu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408405u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040840au, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040840fu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408417u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040841cu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040842cu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040842eu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408434u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040843eu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408448u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040844du, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408452u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408457u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040845cu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408462u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408470u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040847au, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408482u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040848cu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408491u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408496u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x0040849bu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084a6u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084b5u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084c1u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084c6u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084c8u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084d0u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084e5u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084efu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084f9u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x004084feu, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408503u, {R(EBP), 0, 0}},  // ai_crouch_attack_sequence
    {0x00408511u, {R(EBP), 0, 0}},  // ai_resume_main
    {0x00408516u, {R(EBP), 0, 0}},  // ai_stand_up
    {0x00408525u, {R(EBP), 0, 0}},  // ai_stand_up
    {0x0040852au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_try_throw; ESI and EDI kept: its steps write no register (aux_reg_58 is saved on the stack), and ai_throw_distance_for_level and ai_throw_check keep both
    {0x0040852fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_try_throw
    {0x00408531u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_try_throw
    {0x0040853cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_try_throw
    {0x00408544u, {R(EBP), 0, 0}},  // ai_try_throw
    {0x0040854au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_try_throw
    {0x0040854bu, {R(EBP), 0, 0}},  // ai_back_off
    {0x00408555u, {R(EBP), 0, 0}},  // ai_back_off
    {0x00408557u, {R(EBP), 0, 0}},  // ai_back_off
    {0x0040855cu, {R(EBP), 0, 0}},  // ai_back_off
    {0x00408566u, {R(EBP), 0, 0}},  // ai_back_off
    {0x0040857au, {R(EBP), 0, 0}},  // ai_back_off
    {0x0040857cu, {R(EBP), 0, 0}},  // ai_back_off
    {0x00408586u, {R(EBP), 0, 0}},  // ai_back_off
    {0x0040858bu, {R(EBP), 0, 0}},  // ai_back_off
    {0x00408595u, {R(EBP), 0, 0}},  // ai_back_off
    {0x0040859fu, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085a9u, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085aeu, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085b3u, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085bbu, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085c0u, {R(EBP), 0, 0}},  // ai_back_off
    {0x004085e1u, {R(EBP), 0, 0}},  // ai_script25h_follow_up
    {0x004085f0u, {R(EBP), 0, 0}},  // ai_script25h_follow_up
    {0x004085f5u, {R(EBP), 0, 0}},  // ai_script25h_follow_up
    {0x00408601u, {R(EBP), 0, 0}},  // ai_script25h_follow_up
    {0x0040860bu, {R(EBP), 0, 0}},  // ai_script25h_follow_up
    {0x0040860du, {R(EBP), 0, 0}},  // ai_jump_away
    {0x00408612u, {R(EBP), 0, 0}},  // ai_jump_away
    {0x00408614u, {R(EBP), 0, 0}},  // ai_jump_away
    {0x0040862au, {R(EBP), 0, 0}},  // ai_jump_away
    {0x0040863eu, {R(EBP), 0, 0}},  // ai_jump_away
    {0x0040864du, {R(EBP), 0, 0}},  // ai_jump_away
    {0x00408652u, {R(EBP) | R(ESI) | R(EDI), R(ECX), STUB_CF}},  // ai_gated_chance_509274
    {0x00408657u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x0040865fu, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408664u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408666u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x0040866bu, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x0040866du, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408672u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x0040867au, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408684u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408686u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408691u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408693u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x00408698u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x0040869du, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x004086a2u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x004086a4u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x004086acu, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x004086b6u, {R(EBP), 0, 0}},  // ai_gated_chance_509274
    {0x004086b8u, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086c4u, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086ceu, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086d3u, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086dbu, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086dfu, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086e9u, {R(EBP), 0, 0}},  // ai_kind_move
    {0x004086fau, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_walk_away_distance; ESI and EDI as the sleep gives them back; ai_reaction_408f03 stops EDI after it
    {0x004086ffu, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408717u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408719u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408723u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408728u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408733u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x0040873du, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408747u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408751u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408756u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x0040875bu, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408760u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408768u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x0040876au, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408772u, {R(EBP), 0, 0}},  // ai_walk_away_distance
    {0x00408778u, {R(EBP), 0, 0}},  // ai_restart_script16
    {0x0040878du, {R(EBP), 0, 0}},  // ai_restart_script16
    {0x00408792u, {R(EBP), 0, 0}},  // ai_script2bh_then_41c699
    {0x00408797u, {R(EBP), 0, 0}},  // ai_script2bh_then_41c699
    {0x004087a6u, {R(EBP), 0, 0}},  // ai_script2bh_then_41c699
    {0x004087b0u, {R(EBP), 0, 0}},  // ai_script2bh_then_41c699
    {0x004087b5u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087c0u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087cfu, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087d9u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087e3u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087e9u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087f3u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087f8u, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x004087feu, {R(EBP), 0, 0}},  // ai_script2bh_sound_then_41c699
    {0x00408803u, {R(EBP), 0, 0}},  // ai_throw
    {0x00408829u, {R(EBP), 0, 0}},  // ai_throw
    {0x0040882eu, {R(ESI), R(ESP) | R(EBP) | R(EDI), 0}},  // ai_reaction_dispatch; ESI kept: its steps, opponent_action_word, restore_kind_palette and the reaction routines that return through ai_reaction_return never write ESI
    {0x00408837u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x0040883cu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x0040883eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x00408844u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x00408858u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x00408865u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x0040886du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x0040888eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_dispatch
    {0x0040888fu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_reaction_return
    {0x004088adu, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088bcu, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088c6u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088ccu, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088d7u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088deu, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088e5u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x004088fau, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x00408904u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x00408914u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x00408919u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x00408921u, {R(EBP), R(EDI), 0}},  // ai_reaction_4088ad
    {0x00408926u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x0040892bu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408931u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408945u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408947u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408951u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408957u, {R(EBP), R(EDI), STUB_CF}},  // ai_reaction_408926
    {0x0040895cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408988u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x0040898du, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408995u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x0040899bu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089b4u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089b6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089bbu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089c3u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089c9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089deu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089e3u, {R(EBP), R(EDI), STUB_CF}},  // ai_reaction_408926
    {0x004089e8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x004089fdu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a11u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a16u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a20u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a2au, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a2fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a37u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a3cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a41u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a46u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a55u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a64u, {R(EBP), R(EDI), 0}},  // ai_reaction_408926
    {0x00408a69u, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408a82u, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408a87u, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408a8du, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408a97u, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408a9du, {R(EBP), R(EDI), 0}},  // ai_decide_408a69
    {0x00408aa2u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408aa7u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408aa9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408aaeu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ab0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ab5u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408abau, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ac6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ad0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ad6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408adbu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ae0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ae5u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408aeau, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408af4u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408af9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b05u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b0fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b15u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b1fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b24u, {R(EBP), R(EDI), STUB_CF | STUB_ZF}},  // ai_reaction_408aa2
    {0x00408b2eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b34u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b39u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b44u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b58u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b5eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b67u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b6cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b74u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b7cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b81u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b89u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b8eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408b93u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ba0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ba9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408bb8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408bc7u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408beau, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408befu, {R(EBP), R(EDI), STUB_CF | STUB_ZF}},  // ai_reaction_408aa2
    {0x00408bfeu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c21u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c26u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c2bu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c34u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c3du, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c3fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c4eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c71u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c80u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c85u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c8fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c95u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408c9au, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ca4u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408ca9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408caeu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cb3u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cb5u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cb7u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cc1u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cc7u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cd6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cf6u, {R(EBP), R(EDI), STUB_CF | STUB_ZF}},  // ai_reaction_408aa2
    {0x00408cfbu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408cfdu, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408d02u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408d08u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408d27u, {R(EBP), R(EDI), 0}},  // ai_reaction_408aa2
    {0x00408d2du, {R(ESI) | R(EDI), R(EBP), 0}},  // wait_while_opponent_airborne_facing; ESI and EDI kept: its steps never write them, opponent_is_airborne and object_faces_opponent keep both and the sleep gives them back
    {0x00408d32u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_facing
    {0x00408d34u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_facing
    {0x00408d39u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_facing
    {0x00408d3bu, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_facing
    {0x00408d45u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_facing
    {0x00408d47u, {R(ESI) | R(EDI), R(EBP), 0}},  // wait_while_opponent_airborne_calling; ESI and EDI kept: its steps never write them, opponent_is_airborne keeps both, the sleep gives them back and the routine it calls each tick is one of the fighter's process (object_chain_face_opponent), which keeps both
    {0x00408d4cu, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_calling
    {0x00408d4eu, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_calling
    {0x00408d58u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_calling
    {0x00408d64u, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_calling
    {0x00408d6au, {R(EBP), 0, 0}},  // wait_while_opponent_airborne_calling
    {0x00408da3u, {R(ESI) | R(EDI), R(EBP), 0}},  // wait_for_opponent_descent; ESI and EDI kept: its steps never write them, object_anchor_xy_of keeps both, the sleep gives them back and the routine it calls each tick is one of the fighter's process (object_chain_face_opponent), which keeps both
    {0x00408db9u, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408dc3u, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408dcau, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408dccu, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408dd4u, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408de5u, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408deau, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408deeu, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408df6u, {R(EBP), 0, 0}},  // wait_for_opponent_descent
    {0x00408e08u, {R(EBP) | R(ESI) | R(EDI), R(ECX), 0}},  // opponent_landing_x; ESI and EDI kept: its steps never write them; ai_reaction_408aa2 goes on with its process and object after it
    {0x00408e10u, {R(EBP), 0, 0}},  // opponent_landing_x
    {0x00408e44u, {R(EBP), 0, 0}},  // opponent_landing_x
    {0x00408e56u, {R(EBP), 0, 0}},  // opponent_landing_x
    {0x00408e5au, {R(EBP), R(EDI), 0}},  // ai_reaction_408e5a
    {0x00408e69u, {R(EBP), R(EDI), 0}},  // ai_reaction_408e5a
    {0x00408e6bu, {R(EBP), R(EDI), 0}},  // ai_reaction_408e5a
    {0x00408e6du, {R(EBP), R(EDI), 0}},  // ai_reaction_408e6d
    {0x00408e7cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408e6d
    {0x00408e7eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408e6d
    {0x00408e80u, {R(EBP), R(EDI), 0}},  // ai_reaction_408e80
    {0x00408e8fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408e80
    {0x00408e91u, {R(EBP), R(EDI), 0}},  // ai_reaction_408e80
    {0x00408e9bu, {R(EBP), R(EDI), 0}},  // ai_reaction_408e80
    {0x00408ea1u, {R(EBP), R(EDI), 0}},  // ai_reaction_408e80
    {0x00408ea6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408eabu, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408eb7u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408ec6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408ec8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408ed2u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408ed8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ea6
    {0x00408eddu, {R(EBP), R(EDI), 0}},  // ai_reaction_408edd
    {0x00408eecu, {R(EBP), R(EDI), 0}},  // ai_reaction_408edd
    {0x00408eeeu, {R(EBP), R(EDI), 0}},  // ai_reaction_408edd
    {0x00408ef8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408edd
    {0x00408efeu, {R(EBP), R(EDI), 0}},  // ai_reaction_408edd
    {0x00408f03u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f12u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f14u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f1eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f24u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f29u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f2eu, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f33u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f3cu, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f45u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f4au, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f53u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f58u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f64u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f7du, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f82u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f91u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f03
    {0x00408f96u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f96
    {0x00408fa0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f96
    {0x00408fa6u, {R(EBP), R(EDI), 0}},  // ai_reaction_408f96
    {0x00408fabu, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fb0u, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fb9u, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fc8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fceu, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fddu, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fe3u, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408fedu, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408ff3u, {R(EBP), R(EDI), 0}},  // ai_reaction_408fab
    {0x00408ff8u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00408ffdu, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00409009u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00409018u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x0040901au, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00409024u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x0040902au, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x0040902fu, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00409034u, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x0040903du, {R(EBP), R(EDI), 0}},  // ai_reaction_408ff8
    {0x00409042u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042; keeps ESI and EDI, the fighter's process and object, which it never writes and which ai_reaction_return hands on to the caller of the dispatch
    {0x0040904cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409052u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409057u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409059u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x0040905eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409064u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409073u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409075u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409042
    {0x00409077u, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // opponent_x_velocity
    {0x00409080u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080; keeps ESI and EDI as ai_reaction_409042 does
    {0x0040908au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x00409090u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x00409095u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x00409097u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x0040909cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090a2u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090b1u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090b3u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090b8u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090bdu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090c7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090cdu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090d2u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090dbu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090e0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090eau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x004090f0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ai_reaction_409080
    {0x00409101u, {R(EBP), R(EDI), 0}},  // ai_reaction_409101
    {0x00409106u, {R(EBP), R(EDI), 0}},  // ai_reaction_409101
    {0x0040910fu, {R(EBP), R(EDI), 0}},  // ai_reaction_409101
    {0x00409119u, {R(EBP), R(EDI), 0}},  // ai_reaction_409101
    {0x0040911fu, {R(EBP), R(EDI), 0}},  // ai_reaction_409101
    {0x00409124u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409129u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409132u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409141u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409143u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x0040914du, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409153u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x0040915du, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409163u, {R(EBP), R(EDI), 0}},  // ai_reaction_409124
    {0x00409168u, {R(EBP) | R(ESI) | R(EDI), R(ECX), STUB_CF}},  // player_words_58_count_reaches_level_limit; EBP, ESI and EDI kept: its steps write ECX and EBX only around saving it, level_table_word and player_words_58_count keep all three
    {0x0040916eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_reaches_level_limit
    {0x00409179u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_reaches_level_limit
    {0x0040917bu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_reaches_level_limit
    {0x00409184u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_reaches_level_limit
    {0x00409186u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_reaches_level_limit
    {0x00409188u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // player_words_58_count; EBP, ESI and EDI kept: its steps write ECX, player_words_58 EAX, player_words_58_count_step EAX, ECX and EDX
    {0x0040918du, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x00409194u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x00409199u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x0040919eu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x004091a3u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x004091a8u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x004091adu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58_count
    {0x004091b0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX), 0}},  // player_words_58_count_step; EAX = past the word, ECX = the count, EDX = the word; player_words_58_count reads EAX, EBX and ECX after each step
    {0x004091bau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_step
    {0x004091bbu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_count_step
    {0x004091bcu, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091c1u, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091cau, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091d4u, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091dau, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091e4u, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091eau, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091efu, {R(EBP), R(EDI), 0}},  // ai_reaction_4091bc
    {0x004091f4u, {R(EBP), R(EDI), 0}},  // ai_reaction_4091f4
    {0x004091feu, {R(EBP), R(EDI), 0}},  // ai_reaction_4091f4
    {0x00409204u, {R(EBP), R(EDI), 0}},  // ai_reaction_4091f4
    {0x00409209u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040920eu, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409213u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409222u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409224u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409233u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409235u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040923fu, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409241u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409246u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409251u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040925bu, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040925du, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409262u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409267u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409276u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040927bu, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409285u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409287u, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x0040928cu, {R(EBP), R(EDI), 0}},  // ai_reaction_409209
    {0x00409291u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x00409296u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x0040929bu, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092aau, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092c3u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092cdu, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092d7u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092dcu, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092e1u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092efu, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092f7u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x004092fcu, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x00409315u, {R(EBP), R(ESI), 0}},  // fighter_play_block_script
    {0x0040931au, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x0040931fu, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409328u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409334u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409339u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409344u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409353u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409359u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409363u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409369u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409373u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409379u, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x00409388u, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x0040938du, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x0040939cu, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x004093abu, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x004093bfu, {R(EBP), R(ESI), 0}},  // ai_jump_straight_then_script6
    {0x004093c4u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093c9u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093ceu, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093d3u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093dbu, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093f2u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093f7u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_not_106h
    {0x004093f8u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409402u, {R(EBP), R(EDI), 0}},  // ai_reaction_40931a
    {0x00409407u, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x0040940cu, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x00409411u, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x0040941bu, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x00409425u, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x0040942au, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x00409432u, {R(EBP), R(ESI), 0}},  // ai_stance_20_ticks
    {0x00409437u, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x0040943cu, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x00409445u, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x00409454u, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x0040945au, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x0040945fu, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x00409469u, {R(EBP), R(EDI), 0}},  // ai_reaction_409437
    {0x0040946bu, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x0040947au, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x0040947cu, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x00409481u, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x00409486u, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x00409492u, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x0040949bu, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x004094a5u, {R(EBP), R(EDI), 0}},  // ai_reaction_40946b
    {0x004094a7u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094acu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094aeu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094b3u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094b5u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094c4u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094d3u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094ddu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094e3u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094edu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094efu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094f9u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x004094ffu, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x00409501u, {R(EBP), R(EDI), 0}},  // ai_decide_4094a7
    {0x00409506u, {R(EBP), R(EDI), 0}},  // ai_goto_407f3d
    {0x0040950bu, {R(EBP), R(EDI), 0}},  // ai_reaction_40950b
    {0x00409510u, {R(EBP), R(EDI), 0}},  // ai_reaction_40950b
    {0x0040951cu, {R(EBP), R(EDI), 0}},  // ai_reaction_40950b
    {0x00409521u, {R(EBP), R(EDI), 0}},  // ai_reaction_409521
    {0x00409526u, {R(EBP), R(EDI), 0}},  // ai_reaction_409521
    {0x00409532u, {R(EBP), R(EDI), 0}},  // ai_reaction_409521
    {0x00409537u, {R(EBP), R(EDI), 0}},  // ai_reaction_409537
    {0x0040953cu, {R(EBP), R(EDI), 0}},  // ai_reaction_409537
    {0x00409545u, {R(EBP), R(EDI), 0}},  // ai_reaction_409537
    {0x0040954au, {R(EBP), R(EDI), 0}},  // ai_goto_407ff4
    {0x0040955eu, {R(EBP), R(ESI), 0}},  // ai_script10_then_main
    {0x00409563u, {R(EBP), R(EDI), 0}},  // ai_decide_409563
    {0x00409572u, {R(EBP), R(EDI), 0}},  // ai_decide_409563
    {0x00409574u, {R(EBP), R(EDI), 0}},  // ai_decide_409563
    {0x0040957eu, {R(EBP), R(EDI), 0}},  // ai_decide_409563
    {0x00409580u, {R(EBP), R(EDI), 0}},  // ai_decide_409563
    {0x00409586u, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x00409590u, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x00409596u, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x0040959bu, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x004095a0u, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x004095afu, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x004095b4u, {R(EBP), R(EDI), 0}},  // ai_reaction_409586
    {0x004095b9u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095c3u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095c9u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095d3u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095d5u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095dfu, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095e4u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095eeu, {R(EBP), R(EDI), 0}},  // ai_reaction_4095b9
    {0x004095f3u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x00409600u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x0040960au, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x00409610u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x0040961au, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x0040961cu, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x00409621u, {R(EBP), R(EDI), 0}},  // ai_reaction_4095f3
    {0x00409626u, {R(EBP), R(EDI), 0}},  // ai_goto_407f3d_b
    {0x0040962bu, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409633u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409638u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040963du, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040964cu, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409665u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409674u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409683u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409688u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040968eu, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409693u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409699u, {R(EBP), R(ESI), 0}},  // ai_script8_action_301h
    {0x0040969eu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096adu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096afu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096b9u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096bfu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096c4u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096ceu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096d4u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096e3u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096f2u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x004096fcu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x00409701u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x00409706u, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x0040970eu, {R(EBP), R(EDI), 0}},  // ai_reaction_40969e
    {0x00409713u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ai_face_then_script7; EDI as fighter_play_script7 hands it back, or never written; ai_reaction_409209 goes on at 004083C8h with it
    {0x00409718u, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x00409723u, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x0040972au, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x00409731u, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x00409736u, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x00409745u, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x0040974au, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x0040974fu, {R(EBP), R(ESI), 0}},  // ai_face_then_script7
    {0x00409755u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x00409761u, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040976bu, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040977au, {R(EBP), R(ESI), 0}},  // ai_script7_action_201h
    {0x0040977fu, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x00409784u, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x0040978du, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x0040979cu, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x004097a2u, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x004097acu, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x004097b2u, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x004097bcu, {R(EBP), R(EDI), 0}},  // ai_reaction_40977f
    {0x004097c6u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x004097d5u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x004097e4u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x004097eeu, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x004097f8u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x004097fdu, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409805u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x0040980au, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x0040980fu, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409828u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409838u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409842u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409844u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409859u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x0040986du, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409872u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409881u, {R(EBP), R(ESI), 0}},  // ai_script7_then_follow_up
    {0x00409886u, {R(EBP), R(ESI), 0}},  // ai_4078e0_then_idle
    {0x0040989au, {R(EBP), R(ESI), 0}},  // ai_4078e0_then_idle
    {0x0040989fu, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098afu, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098b4u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098beu, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098cau, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098cfu, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098d7u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098e1u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098e3u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098e8u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098f7u, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x004098fcu, {R(EBP), R(ESI), 0}},  // ai_play_script_with_reactions
    {0x00409901u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x00409906u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040990bu, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040991du, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x00409927u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040992cu, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x00409936u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x00409940u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040996du, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040997cu, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x00409986u, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040999au, {R(EBP), R(ESI), 0}},  // ai_jump_toward_opponent
    {0x0040999fu, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_66h
    {0x004099a4u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_66h
    {0x004099a9u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_66h
    {0x004099c0u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_66h
    {0x004099c5u, {R(EBP), R(ESI), 0}},  // ai_abort_when_near_66h
    {0x004099c6u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF}},  // random_chance_by_level; ECX, EBP, ESI and EDI kept: its steps write EBX and EAX, random_chance EAX and EDX
    {0x004099d1u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF}},  // random_chance_by_level
    {0x004099d6u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // random_chance_by_level
    {0x004099dfu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_opponent_action_1xx
    {0x004099e9u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_opponent_action_1xx
    {0x004099eeu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_opponent_action_1xx
    {0x004099f3u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_opponent_action_1xx
    {0x00409a01u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_opponent_action_1xx
    {0x00409a07u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_ticks_while_opponent_action_1xx
    {0x00409a11u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_ticks_while_opponent_action_1xx
    {0x00409a19u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_ticks_while_opponent_action_1xx
    {0x00409a1eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_ticks_while_opponent_action_1xx
    {0x00409a2cu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_ticks_while_opponent_action_1xx
    {0x00409a32u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_processes_2002_200d_2012
    {0x00409a3au, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_processes_2002_200d_2012
    {0x00409a44u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_processes_2002_200d_2012
    {0x00409a49u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_processes_2002_200d_2012
    {0x00409a4bu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_while_processes_2002_200d_2012
    {0x00409a51u, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // find_process_2002_200d_2012; EBP, ESI and EDI kept: its steps write EAX, and process_find_exact keeps all three
    {0x00409a5bu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2002_200d_2012
    {0x00409a5du, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2002_200d_2012
    {0x00409a67u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2002_200d_2012
    {0x00409a69u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2002_200d_2012
    {0x00409a73u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2002_200d_2012
    {0x00409a74u, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // process_find_exact; EBP, ESI and EDI kept: it writes EBX before process_find, which keeps all three
    {0x00409a7eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409a88u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409a92u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409a94u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409a9eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409aa0u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409aaau, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409aacu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409ab2u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409ab7u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409ab9u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_until_process_objects_passed
    {0x00409abfu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // process_object_passed; EBP, ESI and EDI kept: its steps save EDI around the chain edge calls, and object_anchor_xy, object_chain_left and object_chain_right keep all three
    {0x00409acdu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409adcu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409aeeu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409afau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409afcu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409b08u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409b18u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409b1au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409b1cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_object_passed
    {0x00409b1eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_reset_state; EBP, ESI and EDI kept: process_reset_pose keeps them and the step after it only clears [ESI+66h]
    {0x00409b23u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_reset_state
    {0x00409b2au, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // opponent_action_word; EBP, ESI and EDI kept: its steps write only EAX, EBX and the flags
    {0x00409b5eu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // opponent_moving_toward; EBP, ESI and EDI kept: its steps write EAX, object_left_of_opponent keeps all three
    {0x00409b67u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b69u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b6eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b70u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b72u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b77u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b79u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_moving_toward
    {0x00409b7bu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // opponent_action_in_113_302_201; CF = 1 for the opponent action words 113h, 302h and 201h; EBP, ESI and EDI kept: its steps and opponent_action_word write only EAX, EBX and the flags
    {0x00409b80u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_action_in_113_302_201
    {0x00409b88u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // opponent_action_check_tail; ESI and EDI kept: its steps only compare EBX
    {0x00409babu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // ai_move_check_distance; EDI kept: its steps never write EDI, and the table lookups, opponent_action_in_113_302_201, opponent_distance_x and random_chance_by_level keep it
    {0x00409bf3u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // ai_throw_check; CF = 1: a throw may start; EDI kept: its steps never write EDI, and level_table_word and fighter_can_throw keep it
    {0x00409c24u, {R(EBP), 0, 0}},  // ai_throw_check
    {0x00409c26u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // level_table_word
    {0x00409c33u, {0, R(EAX) | R(EBX) | R(EDI), 0}},  // kind_table_jump
    {0x00409c38u, {R(EBP), R(EAX) | R(EBX) | R(EDI), 0}},  // kind_table_jump
    {0x00409c3au, {R(EBP), R(EAX), 0}},  // random_table_jump
    {0x00409c44u, {R(ESI), 0, 0}},  // fighter_idle
    {0x00409c61u, {0, 0, 0}},  // fighter_idle
    {0x00409c6du, {0, 0, 0}},  // fighter_idle
    {0x00409c77u, {0, 0, 0}},  // fighter_idle
    {0x00409c7du, {0, 0, 0}},  // fighter_idle
    {0x00409c82u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // kind_table_byte
    {0x00409c8au, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // kind_table_word; ECX, EDX and ESI kept: its steps write only EAX and EBX; victim_tremble_and_fall goes on with ESI after it
    {0x00409c92u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // kind_table_dword; EDI kept: its steps write only EBX and EAX
    {0x00409c99u, {0, R(EDX) | R(EBX), STUB_CF | STUB_ZF | STUB_SF | STUB_OF}},  // kind_table_call
    {0x00409ca6u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // script_select_for_kind
    {0x00409cbeu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_start_stance
    {0x00409cf2u, {0, 0, 0}},  // player1_fighter_process
    {0x00409d06u, {0, 0, 0}},  // player1_fighter_process
    {0x00409d28u, {0, 0, 0}},  // player2_fighter_process
    {0x00409d3cu, {0, 0, 0}},  // player2_fighter_process
    {0x00409d5cu, {0, 0, 0}},  // player2_fighter_process
    {0x00409d66u, {0, 0, 0}},  // player2_fighter_process
    {0x00409d75u, {0, 0, 0}},  // player2_fighter_process
    {0x00409d84u, {0, 0, 0}},  // player_input_loop
    {0x00409d89u, {0, 0, 0}},  // player_input_loop
    {0x00409d8eu, {0, 0, 0}},  // player_input_loop
    {0x00409d9fu, {0, 0, 0}},  // player_input_loop
    {0x00409da4u, {0, 0, 0}},  // player_input_loop
    {0x00409da6u, {0, 0, 0}},  // player_input_loop
    {0x00409db5u, {0, 0, 0}},  // player_input_loop
    {0x00409db7u, {0, 0, 0}},  // player_input_loop
    {0x00409dbcu, {0, 0, 0}},  // player_input_loop
    {0x00409dc5u, {0, 0, 0}},  // player_input_loop
    {0x00409dcfu, {0, 0, 0}},  // player_input_loop
    {0x00409dd4u, {0, 0, 0}},  // player_input_loop
    {0x00409dd6u, {0, 0, 0}},  // player_input_loop
    {0x00409ddbu, {0, 0, 0}},  // player_input_loop
    {0x00409de3u, {0, 0, 0}},  // player_input_loop
    {0x00409debu, {0, 0, 0}},  // player_input_loop
    {0x00409df3u, {0, 0, 0}},  // player_input_loop
    {0x00409dfbu, {0, 0, 0}},  // player_input_loop
    {0x00409e00u, {0, 0, 0}},  // player_input_loop
    {0x00409e02u, {0, 0, 0}},  // player_input_loop
    {0x00409e0eu, {0, 0, 0}},  // player_input_loop
    {0x00409e13u, {0, 0, 0}},  // player_input_loop
    {0x00409e15u, {0, 0, 0}},  // player_input_loop
    {0x00409e20u, {0, 0, 0}},  // player_input_loop
    {0x00409e22u, {R(EBP) | R(ESI), R(EDI), 0}},  // player1_fighter_create
    {0x00409e93u, {R(EBP) | R(ESI), R(EDI), 0}},  // player2_fighter_create; EDI = the new fighter object, as player1_fighter_create leaves it; the entrances go on with it in EDI
    {0x00409f14u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_show_stance_image; ESI and EDI kept: its steps write neither, object_kind_is, script_select_for_kind and script_step keep both, and player1_fighter_create and player2_fighter_create go on with them after it
    {0x00409f53u, {R(EBP) | R(ESI), R(EDI), 0}},  // fighter_object_create
    {0x0040a004u, {R(EBP) | R(ESI), R(EDI), 0}},  // fighter_object_create_kind2
    {0x0040a04cu, {R(EBP), 0, 0}},  // fighter_jump
    {0x0040a0adu, {0, R(EBP), 0}},  // fighter_jump
    {0x0040a0b2u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_jump_straight; ESI and EDI kept: neither its steps nor the routines they call write them
    {0x0040a114u, {R(EBP), 0, 0}},  // fighter_crouch
    {0x0040a130u, {R(EBP), 0, 0}},  // fighter_crouch
    {0x0040a16cu, {R(EBP), 0, 0}},  // fighter_crouch
    {0x0040a185u, {0, 0, 0}},  // fighter_crouch
    {0x0040a203u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_stand_up_script; EBP, ESI and EDI as script_run_then_clear_action, in which it ends, hands them back; ai_stand_up goes on to ai_fighter_main, which reads ESI
    {0x0040a221u, {R(ESI), R(EBP) | R(EDI), 0}},  // fighter_play_script7; EDI as script_run_with_action hands it back: it jumps there
    {0x0040a249u, {R(ESI), R(EBP) | R(EDI), 0}},  // fighter_play_crouch_block_script; EDI as script_run_with_action hands it back: it jumps there
    {0x0040a271u, {R(EBP), 0, 0}},  // fighter_move_0107
    {0x0040a282u, {0, R(EBP), 0}},  // fighter_move_0107
    {0x0040a287u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_play_script10_with_sound; ends in fighter_play_script_action0, whose EBP return hands these back
    {0x0040a334u, {R(EBP), 0, 0}},  // fighter_crouch_block
    {0x0040a357u, {R(EBP), 0, 0}},  // fighter_crouch_block_loop
    {0x0040a3b6u, {R(EBP), 0, 0}},  // fighter_crouch_block_loop
    {0x0040a428u, {R(EBP) | R(ESI), R(EAX), 0}},  // fighter_move_0113
    {0x0040a470u, {R(EDI), R(EBP) | R(ESI), STUB_CF}},  // fighter_play_script13; ESI as fighter_prepare_and_play hands it back: it jumps there, "which returns through the EBP stack"
    {0x0040a49du, {R(EBP), 0, 0}},  // fighter_walk
    {0x0040a5cdu, {0, R(EBP), 0}},  // fighter_walk
    {0x0040a5d2u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_turn_if_not_facing; on its return path only object_faces_opponent runs, which keeps these; fighter_walk goes on with ESI and EDI
    {0x0040a5e9u, {0, R(EAX) | R(EBP), 0}},  // fighter_turn_if_not_facing
    {0x0040a5efu, {R(EBP), 0, 0}},  // fighter_jump_right
    {0x0040a60fu, {0, R(EBP), 0}},  // fighter_jump_right
    {0x0040a614u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_jump_diagonal
    {0x0040a6bcu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // jump_landing_hook; EBX, ESI and EDI kept: its steps write only EAX, object_anchor_xy ECX and EDX, player_set_move_table_a EDX, and object_fall_loop, which calls it every tick, goes on with its process and object
    {0x0040a6e4u, {R(EBP), 0, 0}},  // fighter_jump_left
    {0x0040a707u, {0, R(EBP), 0}},  // fighter_jump_left
    {0x0040a70cu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // opponent_stop
    {0x0040a717u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // object_stop
    {0x0040a71eu, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_set_walk_velocity
    {0x0040a740u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_play_script16; ESI, EDI as script_run hands them back: it jumps there
    {0x0040a768u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // jump_direction_wait; ESI and EDI as the sleep gives them back; fighter_jump sets the move table of EDI's player after it
    {0x0040a7b5u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // walk_check_diagonal_up; ECX, ESI and EDI kept: its steps write only EAX and EBX and read_direction_bits keeps all three; fighter_walk goes on with ESI and EDI after it
    {0x0040a7d7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // store_ground_y
    {0x0040a801u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // direction_still_held; ECX, EBX, ESI and EDI kept: read_direction_bits keeps them and the AND writes only EAX; EAX = the direction bits AND the walk's bit, with the flags of that AND
    {0x0040a80au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // read_direction_bits
    {0x0040a822u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // block_button_held; ESI and EDI kept: its steps write only EAX, EBX and CF
    {0x0040a854u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_block; never returns (the loop head or fighter_crouch goes on)
    {0x0040a8d1u, {0, 0, 0}},  // fighter_block
    {0x0040a8e2u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_block_script_b; ESI and EDI as script_run_with_action, in which it ends, hands them back
    {0x0040a905u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a90du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a912u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a918u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a91du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a923u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a928u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a92du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a932u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a937u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a946u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a94bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a953u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a958u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a971u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a97eu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a999u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a99eu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9a0u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9aau, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9c3u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9c9u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9d1u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9d9u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9deu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9e6u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040a9ffu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa08u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa26u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa2bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa2du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa37u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa50u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa52u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa56u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa5au, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa5fu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa6eu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa70u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa7fu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aa93u, {0, R(EBP), 0}},  // fighter_attack_chain
    {0x0040aa98u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aaa7u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aaa9u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aab8u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aabdu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aac2u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aac7u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aad6u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aadcu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aae1u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aaf0u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aaf5u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040aafdu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab02u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab1bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab28u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab46u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab4bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab4du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab57u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab70u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab76u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab7eu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab86u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab8bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ab93u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abacu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abb5u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abd3u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abd8u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abdau, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abe4u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abfdu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040abffu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac03u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac07u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac0cu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac1bu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac1du, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac2cu, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac40u, {0, R(EBP), 0}},  // fighter_attack_chain
    {0x0040ac45u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac54u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac59u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac68u, {R(EBP), 0, 0}},  // fighter_attack_chain
    {0x0040ac6du, {R(EBP) | R(ESI), 0, 0}},  // fighter_move_0118
    {0x0040ac7eu, {0, R(EBP), 0}},  // fighter_move_0118
    {0x0040acaeu, {R(ESI), R(EBP), 0}},  // fighter_move_010e
    {0x0040acbfu, {0, R(EBP), 0}},  // fighter_move_010e
    {0x0040acc4u, {R(ESI), R(EBP), 0}},  // fighter_move_010e
    {0x0040ad86u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_move_0114
    {0x0040adf7u, {0, R(EAX) | R(EBP), 0}},  // fighter_move_0114
    {0x0040adfcu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // fighter_can_throw
    {0x0040ae4du, {R(EBP), 0, STUB_CF}},  // fighter_can_throw
    {0x0040ae51u, {0, R(EBP), 0}},  // fighter_throw
    {0x0040ae5du, {0, R(EBP), 0}},  // fighter_throw
    {0x0040ae62u, {R(ESI), R(EBP), 0}},  // fighter_throw
    {0x0040af87u, {R(ESI) | R(EDI), R(EAX) | R(ESP) | R(EBP), STUB_CF}},  // fighter_move_010f; ESI and EDI kept on the path that returns: opponent_distance_x and opponent_is_airborne keep both
    {0x0040afa5u, {0, R(EAX) | R(EBP), 0}},  // fighter_move_010f
    {0x0040b002u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // air_attack_loop; EDI kept: neither its steps nor the routines it calls change EDI (attack_check_hit and the sleeps restore it)
    {0x0040b0a5u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX) | R(EDX), 0}},  // opponent_distance_x
    {0x0040b0c9u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // attack_chain_wait; EAX = the new input-history entry, which fighter_attack_chain tests after it; ESI and EDI as the sleep and object_faces_opponent give them back
    {0x0040b0d3u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0dcu, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0e1u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0e6u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0ebu, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0f0u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0f8u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b0ffu, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b104u, {R(EBP), 0, 0}},  // attack_chain_wait
    {0x0040b10au, {R(EBP) | R(ESI), R(EAX) | R(EDI), 0}},  // player_recent_move_code; ESI kept: its steps and holding_toward_opponent never write ESI
    {0x0040b117u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b11cu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b124u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b125u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b129u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b12fu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b132u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b134u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // player_recent_move_code
    {0x0040b135u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b13du, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b142u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b148u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b14du, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b15cu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b161u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b163u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b16bu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b172u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b177u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b17cu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b18bu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_routine
    {0x0040b190u, {0, R(EBX) | R(EBP) | R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b198u, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b19au, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b1a0u, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b1adu, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b1aeu, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b1bau, {R(EBP), R(ESI) | R(EDI), 0}},  // run_player_hook
    {0x0040b1bfu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_attack_script36h
    {0x0040b1f6u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script36h
    {0x0040b201u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script36h
    {0x0040b204u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script36h
    {0x0040b20eu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script36h
    {0x0040b218u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b233u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b238u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b23du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b242u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b244u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b250u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b255u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b264u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script26h
    {0x0040b269u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_attack_script3Dh
    {0x0040b282u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script3Dh
    {0x0040b2a0u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script3Dh
    {0x0040b2a2u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script3Dh
    {0x0040b2acu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script3Dh
    {0x0040b2b1u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_play_script_action0
    {0x0040b2b3u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script_action0
    {0x0040b2c2u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script_action0
    {0x0040b2c7u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script_action0
    {0x0040b2dcu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script_action0
    {0x0040b2e1u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b2eau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b321u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b328u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b332u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b337u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b341u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b346u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b34bu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b35fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b373u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b37du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_play_script25h
    {0x0040b384u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script28h
    {0x0040b389u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script28h
    {0x0040b395u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script28h
    {0x0040b39au, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b3aau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b3e1u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b3e3u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b3fau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b413u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b443u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b451u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b460u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_attack_script28h
    {0x0040b46fu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b474u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b484u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b4bbu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b4bdu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b4d4u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b4deu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b508u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b517u, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b52bu, {R(EBP), R(ESI) | R(EDI), 0}},  // attack_button_script27h
    {0x0040b530u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b535u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b54au, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b554u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b55eu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b56eu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b578u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b57du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b585u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b58au, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b58cu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_hold_while_block_held
    {0x0040b591u, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // attack_check_hit; ESI and EDI kept: EDI is pushed around the opponent's extents and player_margin, ESI around block_button_held, and no routine it calls writes either
    {0x0040b5f2u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b5f6u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b5fcu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b634u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b639u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b63eu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b643u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b64du, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b665u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b66eu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b671u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b67bu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b67du, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b697u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b6b5u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b6d4u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b6e1u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b6eau, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b6f3u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b71fu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b725u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b72au, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b72cu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b743u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b756u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b765u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b774u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b793u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b79cu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b79eu, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b7c3u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b7d2u, {R(EBP), R(EAX) | R(ESI) | R(EDI), 0}},  // attack_check_hit
    {0x0040b7d4u, {R(EBP), R(ESI) | R(EDI), STUB_CF}},  // apply_damage_to_side; CF = 1 when the side is knocked out or damage is off
    {0x0040b7ddu, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b7ecu, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b7f2u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b7f8u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b80du, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b821u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b846u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b84du, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b84fu, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b854u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b868u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b88fu, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b898u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage_to_side
    {0x0040b89au, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX) | R(EBX), 0}},  // kind_attack_descriptor
    {0x0040b8a8u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // mode_dispatch; EBP kept for its callers: its own steps write only EAX (mode 0 returns at once) and the fighter loops sleep on their EBP stack after it; ESI kept for its callers: its own steps write only EAX and the fighter loops of units 5-7, 12, 14, 15 read ESI after it; EDI kept for its callers: its own steps write only EAX and unit 5's fighter loop reads EDI after it
    {0x0040b8b3u, {R(EBP), R(EAX), 0}},  // mode_dispatch
    {0x0040b8bbu, {R(EBP), R(EAX), 0}},  // mode_dispatch
    {0x0040b8bcu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // set_walk_velocity_away
    {0x0040b8c1u, {R(EBP), R(EAX), 0}},  // set_walk_velocity_away
    {0x0040b8c7u, {R(EBP), R(EAX), 0}},  // set_walk_velocity_away
    {0x0040b8ceu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // set_walk_velocity_toward; EAX returned: the signed speed it stored (its steps negate EAX when needed and the tail stores EAX unchanged); units 14 and 21 keep it; EBX = the address of the player's walk-velocity dword, which the moves of unit 21 read after it
    {0x0040b8d3u, {R(EBP), 0, 0}},  // set_walk_velocity_toward
    {0x0040b8d9u, {R(EBP), 0, 0}},  // set_walk_velocity_toward
    {0x0040b8e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_set_move_table_a
    {0x0040b8e9u, {R(EBP), 0, 0}},  // opponent_set_move_table_a
    {0x0040b8ebu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // player_set_move_table_a
    {0x0040b8f2u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // player_set_move_table_b
    {0x0040b8f7u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_set_move_table
    {0x0040b8ffu, {R(EBP), 0, 0}},  // player_set_move_table
    {0x0040b906u, {R(EBP), 0, 0}},  // player_set_move_table
    {0x0040b90du, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // fighter_draw_in_front
    {0x0040b91bu, {R(EBP), R(EAX), 0}},  // fighter_draw_in_front
    {0x0040b926u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // opponent_draw_in_front
    {0x0040b934u, {R(EBP), R(EAX), 0}},  // opponent_draw_in_front
    {0x0040b93fu, {R(EBP), R(ESI) | R(EDI), STUB_CF}},  // apply_damage; CF as apply_damage_to_side gives it
    {0x0040b956u, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage
    {0x0040b95eu, {R(EBP), R(ESI) | R(EDI), 0}},  // apply_damage
    {0x0040b963u, {0, R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // fighter_prepare_and_play_behind
    {0x0040b96au, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play_behind
    {0x0040b96fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play_behind
    {0x0040b971u, {0, R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // fighter_prepare_and_play
    {0x0040b978u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b97du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b98eu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b998u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b99du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b99fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b9a9u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b9b1u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b9b8u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_prepare_and_play
    {0x0040b9bfu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // holding_away_from_opponent
    {0x0040b9ceu, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9d0u, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9dau, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9dfu, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9e7u, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9e9u, {R(EBP), R(EAX), 0}},  // holding_away_from_opponent
    {0x0040b9ebu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // holding_toward_opponent
    {0x0040b9fau, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040b9fcu, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040ba06u, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040ba0bu, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040ba13u, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040ba15u, {R(EBP), R(EAX), 0}},  // holding_toward_opponent
    {0x0040ba17u, {R(EBP), R(ESI) | R(EDI), STUB_CF}},  // opponent_is_blocking
    {0x0040ba26u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba28u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba34u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba3cu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba3eu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba43u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba45u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba53u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba5cu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba5fu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba6au, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba76u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba7eu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba80u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba8eu, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba98u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040ba9au, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040baa6u, {R(EBP), R(ESI) | R(EDI), 0}},  // opponent_is_blocking
    {0x0040baa8u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF}},  // opponent_is_airborne
    {0x0040bab2u, {R(EBP), R(EAX), 0}},  // opponent_is_airborne
    {0x0040bab9u, {R(EBP), R(EAX), 0}},  // opponent_is_airborne
    {0x0040babeu, {R(EBP), R(EAX), 0}},  // opponent_is_airborne
    {0x0040bac2u, {R(EBP), R(EAX), 0}},  // opponent_is_airborne
    {0x0040bac4u, {R(EBP), R(EAX), 0}},  // opponent_is_airborne
    {0x0040bac6u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF}},  // fighter_is_airborne
    {0x0040baceu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // opponent_is_input_controlled
    {0x0040bad9u, {R(EBP), R(EAX), 0}},  // opponent_is_input_controlled
    {0x0040badbu, {R(EBP), R(EAX), 0}},  // opponent_is_input_controlled
    {0x0040baddu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // fighter_is_input_controlled; CF = bit 0 of [ESI+54h]
    {0x0040bae5u, {R(EBP), 0, 0}},  // fighter_is_input_controlled
    {0x0040bae7u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), STUB_CF}},  // object_faces_opponent
    {0x0040baf6u, {R(EBP), 0, 0}},  // object_faces_opponent
    {0x0040baf8u, {R(EBP), 0, 0}},  // object_faces_opponent
    {0x0040bb02u, {R(EBP), 0, 0}},  // object_faces_opponent
    {0x0040bb11u, {R(EBP), 0, 0}},  // object_faces_opponent
    {0x0040bb13u, {R(EBP), 0, 0}},  // object_faces_opponent
    {0x0040bb15u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // object_kind_is
    {0x0040bb1au, {R(EBP), 0, 0}},  // object_kind_is
    {0x0040bb1cu, {R(EBP), 0, 0}},  // object_kind_is
    {0x0040bb20u, {R(EBP), 0, 0}},  // player1_start_pressed
    {0x0040bb5fu, {R(EBP), 0, 0}},  // start_new_game
    {0x0040bd35u, {R(EBP), 0, 0}},  // start_dispatch_by_player_state
    {0x0040bd7eu, {R(EBP), 0, 0}},  // join_in
    {0x0040bdd5u, {R(EBP), 0, 0}},  // match_start
    {0x0040bddau, {R(EBP), 0, 0}},  // match_start
    {0x0040bde6u, {R(EBP), 0, 0}},  // match_next_opponent
    {0x0040bdfcu, {R(EBP), 0, 0}},  // match_next_opponent
    {0x0040be0fu, {R(EBP), 0, 0}},  // match_next_opponent
    {0x0040be1bu, {R(EBP), 0, 0}},  // match_next_opponent
    {0x0040be20u, {R(EBP), 0, 0}},  // match_next_opponent
    {0x0040be27u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be2cu, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be31u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be36u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be3bu, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be40u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be45u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be4fu, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be5eu, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be6du, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be72u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be86u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be90u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be9au, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040be9fu, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040bea4u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040bed1u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040bee6u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040bee8u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040bef2u, {R(EBP), 0, 0}},  // fight_scene_start
    {0x0040befeu, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf24u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf26u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf30u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf4du, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf6eu, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf78u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf85u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf8bu, {R(EBP), 0, 0}},  // round_fight
    {0x0040bf95u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bfa4u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bfb1u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bfb4u, {R(EBP), 0, 0}},  // round_fight
    {0x0040bfbcu, {R(EBP), 0, 0}},  // round_fight
    {0x0040bfd1u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040bfd6u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040bfe4u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040bfeeu, {R(EBP), 0, 0}},  // round_time_over
    {0x0040bff8u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c013u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c018u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c022u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c03bu, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c045u, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c04fu, {R(EBP), 0, 0}},  // round_time_over
    {0x0040c054u, {R(EBP), 0, 0}},  // round_end
    {0x0040c06cu, {R(EBP), 0, 0}},  // round_end
    {0x0040c079u, {R(EBP), 0, 0}},  // round_end
    {0x0040c08du, {R(EBP), 0, 0}},  // round_end
    {0x0040c0a3u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0b4u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0b9u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0cbu, {R(EBP), 0, 0}},  // round_end
    {0x0040c0d5u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0e5u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0eau, {R(EBP), 0, 0}},  // round_end
    {0x0040c0f0u, {R(EBP), 0, 0}},  // round_end
    {0x0040c0fdu, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c113u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c12cu, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c136u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c13bu, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c14eu, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c167u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c169u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c179u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c183u, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c18cu, {R(EBP), 0, 0}},  // finish_phase
    {0x0040c194u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c1b2u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c1d0u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c1dfu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c1f2u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c1f8u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c200u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c205u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c20au, {R(EBP), 0, 0}},  // match_decided
    {0x0040c20fu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c21eu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c223u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c238u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c23au, {R(EBP), 0, 0}},  // match_decided
    {0x0040c23fu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c245u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c249u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c258u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c267u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c27du, {R(EBP), 0, 0}},  // match_decided
    {0x0040c282u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c288u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c28du, {R(EBP), 0, 0}},  // match_decided
    {0x0040c293u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c29cu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2a5u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2aau, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2afu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2d1u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2e0u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2e5u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2f8u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c2fdu, {R(EBP), 0, 0}},  // match_decided
    {0x0040c302u, {R(EBP), 0, 0}},  // match_decided
    {0x0040c30eu, {R(ESI), R(EBP), 0}},  // wait_ticks_unless_round_over; ESI kept: the sleeps give it back, and finish_phase sleeps on its record after it
    {0x0040c318u, {R(EBP), 0, 0}},  // wait_ticks_unless_round_over
    {0x0040c325u, {R(EBP), 0, 0}},  // wait_ticks_unless_round_over
    {0x0040c332u, {R(EBP), 0, 0}},  // wait_ticks_unless_round_over
    {0x0040c33au, {R(EBP), 0, 0}},  // wait_ticks_unless_round_over
    {0x0040c340u, {R(EBP), 0, 0}},  // bonus_appearance_check
    {0x0040c392u, {R(EBP), 0, 0}},  // bonus_fighter_appearance
    {0x0040c4fbu, {R(EBP), 0, 0}},  // end_process
    {0x0040c500u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX), 0}},  // single_player_next_byte; ECX = ladder_position + 1; EDI kept for its callers: neither its steps nor players_in_game write EDI, and unit 19's finishing prelude keeps its own object in EDI across it
    {0x0040c505u, {R(EBP), R(EAX), 0}},  // single_player_next_byte
    {0x0040c509u, {R(EBP), R(EAX), 0}},  // single_player_next_byte
    {0x0040c519u, {R(EBP), R(EAX), 0}},  // single_player_next_byte
    {0x0040c51au, {R(ESI), R(EBP), 0}},  // enter_score_table_if_qualified; ESI kept: its steps only store through ESI, score_table_qualifies and score_digits_value keep ESI, and high_score_name_entry, which returns on its behalf, keeps ESI
    {0x0040c52bu, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c534u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c53eu, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c540u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c549u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c553u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c555u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c577u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c597u, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c5acu, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c5bdu, {R(EBP), 0, 0}},  // enter_score_table_if_qualified
    {0x0040c5c3u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // finish_phase_allowed; ECX, ESI and EDI kept: its steps write only EAX, EBX, EDX and CF, and round_end resets the EBP stack from ESI after it
    {0x0040c5d8u, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c5dau, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c5efu, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c5f1u, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c600u, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c602u, {R(EBP), 0, 0}},  // finish_phase_allowed
    {0x0040c604u, {R(EBP) | R(ESI), R(EAX) | R(ECX) | R(EBX), 0}},  // score_digits_value; ESI kept: its steps write only EBX, EAX and ECX
    {0x0040c656u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c671u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c688u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c68au, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c68eu, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c690u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c69eu, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6a8u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6b8u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6bdu, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6c2u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6c8u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6d2u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6d8u, {R(EBP), 0, 0}},  // special_opponent_sequence
    {0x0040c6f5u, {R(EBP), 0, 0}},  // next_opponent_enter
    {0x0040c7f7u, {R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // start_stage_music; its steps write only EAX, CL and aux_reg_5c, and sound_request_cl, which it ends in, keeps every register
    {0x0040c810u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // create_fighter_processes; ESI and EDI kept: its steps never write them, and load_slot_banks and process_create keep both
    {0x0040c86eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // round_over_players_check; no result; ESI and EDI kept: players_in_game and next_opponent_pick keep both, and the match flow sleeps on its record after it
    {0x0040c895u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // pending_fighter_enter; no result: it returns with nothing changed (EBX kept: round_end compares player 1's margin in EBX after it); ESI and EDI kept: it returns only from its first three steps, which write 00524B44h and call players_in_game, which keeps both
    {0x0040c999u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // fighter_process_mark
    {0x0040c9afu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // fighter_process_inherit; EAX = 0 from fight_flags_reset; its steps only store through the records, and pending_fighter_enter sleeps on its record in ESI after it
    {0x0040c9cau, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // fight_flags_reset; ECX, EDX, EBX, ESI and EDI kept: its steps write only EAX (the 0 it stores); next_opponent_enter sleeps with ESI after it
    {0x0040c9deu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // players_in_game; EBX and EDI kept for its callers: its steps write only EAX and CF; pending_fighter_enter compares player 1's margin in EBX after it, and single_player_next_byte's callers keep their object in EDI across it
    {0x0040ca2eu, {R(EBP), 0, 0}},  // final_victory_flow
    {0x0040cb9eu, {R(EBP), 0, 0}},  // game_over_to_attract
    {0x0040cd40u, {R(EBP), 0, 0}},  // match_decided_announce
    {0x0040cda1u, {R(ESI), R(EBP), 0}},  // announce_pictures; ESI kept: its steps only store through ESI, the sleeps give it back and every routine it calls keeps it
    {0x0040cf03u, {R(ESI) | R(EDI), R(EBP), 0}},  // announce_step_both; ESI kept: its steps, image_script_step and the sleeps never write ESI
    {0x0040cf63u, {R(EBP) | R(ESI), R(EAX), 0}},  // scene_start_indexed; ESI kept for its callers: its steps never write ESI (fill_table_556374 only stores the nine layer positions, and process_create keeps ESI and links the scene process after it), and unit 13's common ending sleeps on and stores through its own record in ESI after it
    {0x0040cfb1u, {R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // player_margin_at; ESI kept: its steps write only EAX, and the round timer goes on with its own record in ESI
    {0x0040cfc0u, {R(ESI), R(EBP), 0}},  // continue_countdown; ESI kept: its steps only store through ESI (the game-flow process), the sleeps give it back and every routine it calls keeps it
    {0x0040d25fu, {R(EBP) | R(ESI), R(EAX), 0}},  // drop_out_players
    {0x0040d278u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // drop_out_player; EAX = 0 when it drops the player; EBX and EDX kept: its steps only store through them
    {0x0040d284u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // continue_show_digit; EDI pushed around the first object_set_image, which keeps EAX, ECX, ESI and EDI; continue_countdown sleeps on its record in ESI after it
    {0x0040d2a2u, {R(ESI), R(EBP), 0}},  // round_end_flow; no register result: 00524B48h as on entry
    {0x0040d791u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // stage_decor_restart; ECX, ESI and EDI kept: process_find, process_restart and sound_effect_either_player keep them, and round_end_flow sleeps on its record in ESI after it
    {0x0040d7ccu, {R(EBP) | R(ESI), R(EAX), 0}},  // new_game_reset
    {0x0040d849u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // players_reset_move_tables
    {0x0040d86fu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // difficulty_level; ECX, EDX, EBX, ESI and EDI kept: its steps write only EAX and read_option keeps them; level_from_difficulty holds its count in ECX and progression_reset's callers their record in ESI across it
    {0x0040d885u, {R(EBP) | R(ESI), 0, 0}},  // level_from_difficulty; ESI kept: its steps never write ESI, and difficulty_table_byte writes only EAX and EBX
    {0x0040d911u, {R(EBP) | R(ESI), 0, 0}},  // round_start_reset; ESI kept: its steps never write ESI, round_strength_reset writes only EAX and process_create keeps ESI
    {0x0040d922u, {R(EBP), 0, 0}},  // round_start_reset
    {0x0040d924u, {R(EBP), 0, 0}},  // round_number
    {0x0040daa0u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // round_strength_reset; EAX = 128; EBX kept: its steps store only EAX's two values and write no other register, and next_opponent_enter creates its process after ESI after it
    {0x0040dabcu, {R(EBP), 0, 0}},  // blink_process
    {0x0040dae0u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // level_adjust_after_match; no result; ECX, EDX, ESI and EDI kept: its steps and the routines it calls write only EAX and EBX, and progress_after_match's caller goes on with its record in ESI
    {0x0040db78u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // difficulty_table_byte; ECX, EDX, ESI and EDI kept: its steps write EBX and EAX, difficulty_level only EAX
    {0x0040db86u, {R(EBP) | R(ESI), 0, 0}},  // progress_after_match; ESI kept for its callers: its steps never write ESI and unit 8's match flow hands ESI on to the score-table entry after it
    {0x0040dcd5u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // special_match_test; its steps write only EAX (players_in_game) and CF
    {0x0040dd1eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // winner_kind; its steps write only EAX
    {0x0040dd32u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ladder_advance; no result: its steps write only EAX (players_in_game) and the ladder step
    {0x0040dd4cu, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // next_opponent_pick; ESI and EDI kept: neither its steps nor the routines it calls and returns through write them, and match_next_opponent hands ESI to round_start_flow after it
    {0x0040de1eu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // lookup_byte_in_selected_table; ESI and EDI kept: its steps write only EDX and EAX
    {0x0040de30u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX), 0}},  // lookup_byte_pair_in_selected_table
    {0x0040de49u, {R(EBP), 0, 0}},  // demo_match_setup
    {0x0040de9eu, {R(EBP), 0, 0}},  // fighter_spacing_process
    {0x0040e1a7u, {R(EBP) | R(ESI), R(ECX) | R(EBX) | R(EDI), 0}},  // fighter_distance; ESI kept: its steps never write it, object_anchor_xy keeps it, and fighter_spacing_process sleeps on its record after it
    {0x0040e1eeu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // chain_vertical_extent; its steps write only EAX and EDX, and fighter_spacing_process sleeps on its record after it
    {0x0040e241u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // level_index_add; its steps write only EAX, and progress_after_match's caller goes on with its record in ESI
    {0x0040e25cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // end_process_in_attract; its return path writes no register
    {0x0040e26cu, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_CF}},  // one_player_active; its steps write only EAX, EBX and CF
    {0x0040e291u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // progression_reset; it changes only EAX and EDX (difficulty_level writes only EAX), and demo_match_setup goes on with ESI after it
    {0x0040e2b5u, {R(EBP), 0, 0}},  // final_opponent_sequence; it never returns to its caller
    {0x0040e3a8u, {R(EBP), 0, 0}},  // attract_process
    {0x0040e3f4u, {R(EBP), 0, 0}},  // attract_loop
    {0x0040e552u, {R(EBP), 0, 0}},  // attract_resume
    {0x0040e5c7u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // attract_sound_off; EAX, EBX, ESI and EDI kept: its own steps only store to memory, and sound_stop_all keeps all four
    {0x0040e5d8u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // attract_options_init
    {0x0040e789u, {R(ESI), R(EBP), 0}},  // screen_fade_out; ESI kept: the fade, the sleeps and screen_reset keep it, and its caller sleeps on its record in ESI after it
    {0x0040e916u, {R(EBP) | R(ESI), 0, 0}},  // screen_reset; ESI kept: its steps only store two bytes, and reset_round_processes and clear_all_screens keep ESI
    {0x0040e93du, {R(ESI), R(EBP) | R(EDI), 0}},  // draw_profile_texts; ESI kept: load_descriptor24, call_on_ebp_stack and the sleep keep it, and its caller sleeps on its record in ESI after it
    {0x0040ec12u, {R(ESI), R(EBP) | R(EDI), 0}},  // draw_text_at; ESI kept: load_descriptor24 and call_on_ebp_stack keep it, and its caller sleeps on its record in ESI after it
    {0x0040ec3bu, {R(EBP) | R(ESI), R(EAX) | R(EBX), 0}},  // show_picture; ESI kept: display_init and draw_picture keep it, and its caller sleeps on its record in ESI after it
    {0x0040ec4cu, {R(EBP) | R(ESI), R(EAX) | R(EBX), 0}},  // draw_picture; ESI kept: palette_acquire and decode_lzw_picture keep it
    {0x0040ecaeu, {R(ESI), R(EBP), 0}},  // play_picture_animation; ESI kept: resolve_bank_address, draw_picture and the sleeps keep it, and its caller sleeps on its record in ESI after it
    {0x0040ed0au, {R(EBP), 0, STUB_CF}},  // credits_unlimited
    {0x0040ed1au, {R(EAX) | R(EBP), R(EDX) | R(EDI), 0}},  // copy_string
    {0x0040ed29u, {R(EBP) | R(EDI), R(EDX), 0}},  // append_decimal
    {0x0040ed3au, {R(EBP) | R(ESI), 0, STUB_CF}},  // credit_available
    {0x0040ed84u, {R(EBP) | R(ESI), 0, 0}},  // use_credit
    {0x0040edc8u, {R(EBP) | R(ESI), R(EAX), 0}},  // count_or_unlimited
    {0x0040edddu, {R(EAX) | R(EBX) | R(EBP) | R(ESI), R(EDI), STUB_CF}},  // format_count_text
    {0x0040ee11u, {R(ESI), R(EBP), 0}},  // credits_screen; ESI kept: every routine it calls keeps it and the sleep gives it back; the attract loop reads its record in ESI after it
    {0x0040ee9eu, {R(ESI) | R(EDI), R(EAX) | R(EBP), 0}},  // start_credits_text_process; ESI and EDI kept: create_process_same_id keeps both, and credits_screen sleeps on its record in ESI after it
    {0x0040eeaeu, {R(EBP), 0, 0}},  // credits_text_process
    {0x0040eed1u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // create_process_same_id; ESI and EDI kept: process_create keeps both
    {0x0040eee0u, {R(EBP), 0, 0}},  // effect_burst_four_ways
    {0x0040ef4bu, {R(EBP), 0, 0}},  // effect_fountain
    {0x0040efb7u, {R(EBP), 0, 0}},  // spark_down_forward
    {0x0040efbeu, {R(EBP), 0, 0}},  // spark_up_back
    {0x0040efc9u, {R(EBP), 0, 0}},  // spark_up_forward
    {0x0040efd2u, {R(EBP), 0, 0}},  // spark_down_back
    {0x0040f014u, {R(EBP), 0, 0}},  // debris_up
    {0x0040f08eu, {R(EBP), 0, 0}},  // effect_stream
    {0x0040f0d3u, {R(EBP), 0, 0}},  // smoke_puff
    {0x0040f14au, {R(EBP), 0, 0}},  // debris_fall
    {0x0040f1f7u, {R(EBP), 0, 0}},  // effect_body_burst
    {0x0040f252u, {R(EBP), 0, 0}},  // body_piece_drop
    {0x0040f2a4u, {R(EBP), 0, 0}},  // body_piece_fly
    {0x0040f32bu, {R(EBP), 0, 0}},  // effect_impact_sparks
    {0x0040f3b4u, {R(EBP), 0, 0}},  // spark_drop
    {0x0040f3efu, {R(EBP), 0, 0}},  // effect_pair_drop
    {0x0040f427u, {R(EBP), 0, 0}},  // effect_pair_drop
    {0x0040f466u, {R(EBP), 0, 0}},  // particle_burst
    {0x0040f4e9u, {R(EBP), 0, 0}},  // particle_straight_reverse
    {0x0040f508u, {R(EBP), 0, 0}},  // particle_straight
    {0x0040f521u, {R(EBP), 0, 0}},  // particle_arc
    {0x0040f5acu, {R(EBP), 0, 0}},  // particle_drop_delayed
    {0x0040f632u, {R(EBP), 0, 0}},  // particle_from_kind_point; it ends its process
    {0x0040f719u, {R(EBP), 0, 0}},  // particle_scatter_delayed
    {0x0040f73eu, {R(EBP), 0, 0}},  // particle_scatter
    {0x0040f77au, {R(EBP), 0, 0}},  // particle_straight_fast
    {0x0040f7b4u, {R(EBP), 0, 0}},  // show_object_run_script
    {0x0040f7d9u, {R(EBP), 0, 0}},  // particle_drop
    {0x0040f815u, {R(EBP), 0, 0}},  // play_effect_run_script
    {0x0040f89eu, {R(EBP), 0, 0}},  // delete_object_and_exit
    {0x0040f8aau, {R(EBP) | R(ESI), R(EAX) | R(EDI), 0}},  // spawn_moving_object; ESI kept: neither its steps nor the routines they call write ESI
    {0x0040f91cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_loser_check; it returns only when the win check is done, and that path writes no register
    {0x0040f956u, {R(EBP), R(ESI), 0}},  // fighter_round_result_p1
    {0x0040f95du, {R(EBP), R(ESI), 0}},  // fighter_round_result_p2
    {0x0040f970u, {R(EBP), R(ESI), 0}},  // fighter_dispatch_by_kind
    {0x0040f998u, {R(EBP), R(ESI), 0}},  // kind_victory_sound
    {0x0040f9deu, {R(EBP), R(ESI), 0}},  // kind_victory_pause
    {0x0040fa2eu, {R(EBP), R(ESI), 0}},  // kind_victory_flash
    {0x0040fad2u, {R(EBP), R(ESI), 0}},  // flash_fade_process
    {0x0040faebu, {R(EBP), R(ESI), 0}},  // kind_victory
    {0x0040fb13u, {R(EBP), R(ESI), 0}},  // kind_victory_morphed
    {0x0040fb51u, {R(EBP), R(ESI), 0}},  // kind_victory_slowing
    {0x0040fbbfu, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // find_process_2005_for_object; only EAX and EBX change
    {0x0040fbdfu, {R(EBP), R(ESI), 0}},  // fighter_round_lost
    {0x0040fcb2u, {R(EBP), R(ESI), 0}},  // fighter_fall_shake
    {0x0040fd18u, {R(EBP), 0, 0}},  // bonus_stage_run
    {0x00410160u, {R(ESI), R(EBP) | R(EDI), 0}},  // bonus_show_player_text; ESI kept: load_descriptor24 and call_on_ebp_stack keep it, and bonus_stage_run goes on with its process after it
    {0x00410180u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // bonus_failure_sounds; its steps write only CL, and sound_stop_all keeps EAX, EBX, ESI and EDI; bonus_stage_run sleeps on its record in ESI after it
    {0x004101a2u, {R(ESI), R(EBP), 0}},  // clear_screens_and_pause; ESI kept: its steps never write ESI, reset_round_processes and clear_all_screens keep it and the sleep gives it back
    {0x004101cau, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // bonus_process_park; its steps write only EDX, and process_restart keeps the others; bonus_stage_run goes on with its record in ESI after it
    {0x004101deu, {R(EBP) | R(ESI), 0, 0}},  // bonus_block_create; ESI kept: its steps never write it and the routines it calls keep it, and bonus_stage_run goes on with its process after it
    {0x0041024du, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // set_pair_x_speed; its steps only store the two speeds
    {0x00410254u, {R(EBP) | R(ESI), R(EDI), 0}},  // bonus_meter_create; EDI = the meter, which bonus_stage_run stores as the player's meter after it; ESI kept: object_create_50f1bc, object_set_xy and display_insert_b keep it
    {0x00410284u, {R(EBP) | R(ESI), R(EDI), 0}},  // bonus_frame_create; EDI = the frame, which bonus_stage_run links after the meter; ESI kept: the routines it calls keep it
    {0x004102b5u, {R(EBP) | R(ESI), R(EDI), 0}},  // bonus_figure_create; ESI kept: its steps never write it and the routines it calls keep it, and bonus_stage_run goes on with its process after it
    {0x0041032du, {R(EBP), 0, 0}},  // bonus_fighter_p1
    {0x0041033cu, {R(EBP), 0, 0}},  // bonus_fighter_p2
    {0x004103b3u, {R(EBP), 0, 0}},  // bonus_fighter_strike
    {0x00410568u, {R(EBP), 0, 0}},  // meter_drain_process
    {0x004105a2u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // meter_drain; ESI and EDI kept: its steps only read and store the meter EDI, and meter_drain_process sleeps on its record in ESI after it
    {0x004105dcu, {R(EBP), 0, 0}},  // meter_raise_p1
    {0x004105f0u, {R(EBP), 0, 0}},  // meter_raise_p2
    {0x0041063cu, {R(EBP), 0, 0}},  // meter_strike_p1
    {0x00410677u, {R(EBP), 0, 0}},  // meter_strike_p2
    {0x004106bfu, {R(EBP), 0, 0}},  // set_id_sound_51
    {0x004106ceu, {R(EBP), 0, 0}},  // target_marker_p1
    {0x004106f1u, {R(EBP), 0, 0}},  // target_marker_p2
    {0x004107ddu, {R(ESI) | R(EDI), R(EBP), 0}},  // marker_shift_and_wait; ESI and EDI kept: the sleep gives them back, and the marker process shifts EDI again after it
    {0x004107f1u, {R(EBP) | R(ESI), 0, 0}},  // bonus_fragments_burst; ESI kept: it only starts processes, and process_create preserves ESI
    {0x0041084du, {R(EBP), 0, 0}},  // fragment_high
    {0x00410870u, {R(EBP), 0, 0}},  // fragment_arc
    {0x004108c6u, {R(EBP), 0, 0}},  // fragment_fly
    {0x00410926u, {R(EBP) | R(ESI), R(EDI), 0}},  // bonus_fragment_create; ESI kept: its steps only store the ground line through it, and the fragment processes go on with their record after it
    {0x004109aau, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // charge_sound_a; its steps write only EAX, and sound_effect_player keeps ECX, EBX, ESI and EDI
    {0x004109b6u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // charge_sound_b; its steps write only EAX, and sound_effect_player keeps ECX, EBX, ESI and EDI
    {0x00410ae0u, {0, R(EBP), 0}},  // display_list_move_and_draw; EBP = 0 at its return
    {0x00410b10u, {0, 0, 0}},  // frame_update_world
    {0x00410f4cu, {0, 0, 0}},  // draw_timer_digit
    {0x00410f6au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_keep_in_bounds; ESI and EDI kept: its steps write EAX, EBX, ECX and EDX, object_anchor_point keeps both, and frame_update_world hands player 2 the left bound in ESI again
    {0x00410fb7u, {R(EBP), 0, 0}},  // draw_score_digits
    {0x00411003u, {R(EBP) | R(ESI), 0, 0}},  // chain_copy_velocity; ESI kept: its steps never write ESI, and frame_update_world follows [ESI+3Ch] after it
    {0x00411023u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // display_lists_stop; its steps write only EAX (0) and EBX, the walk of display_list_set_velocity
    {0x00411044u, {R(EAX) | R(EBP), R(EBX), 0}},  // display_list_set_velocity
    {0x00411053u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), STUB_ZF}},  // object_add_linked
    {0x00411085u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // linked_object_refresh; EDI kept: its steps only read the owner through EDI, and object_add_linked links the owner after it
    {0x00411111u, {0, 0, 0}},  // display_lists_sort
    {0x004111b8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), STUB_ZF}},  // object_outside_window
    {0x00411201u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // display_reset_buffers_and_pool
    {0x004112deu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // object_alloc; its steps write only EAX, and ECX and EDI are restored
    {0x00411307u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_insert_a
    {0x00411311u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_insert_d; EDI kept: its steps never write EDI, as for display_list_insert_b and _c
    {0x0041131bu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_insert_c
    {0x00411325u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_insert_selected
    {0x00411330u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_insert_b
    {0x0041135au, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_remove_a
    {0x00411362u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_remove_d
    {0x0041136au, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_remove_c
    {0x00411372u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_list_remove_b
    {0x00411378u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX), 0}},  // display_list_remove; EDX walks the list, EDI is never written
    {0x00411393u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // object_set_image
    {0x00411397u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // object_set_image_flags
    {0x0041142cu, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX) | R(EDX), 0}},  // object_anchor_point
    {0x00411469u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // image_anchor_offset
    {0x004114a8u, {0, 0, 0}},  // shapeshifter_start
    {0x004114c8u, {0, 0, 0}},  // shapeshifter_morph_restart
    {0x004114e1u, {0, 0, 0}},  // shapeshifter_wait
    {0x0041153fu, {0, 0, 0}},  // shapeshifter_back_off
    {0x004115b0u, {0, 0, 0}},  // shapeshifter_ai
    {0x00411608u, {0, 0, 0}},  // shapeshifter_kind8_decide
    {0x00411663u, {0, 0, 0}},  // shapeshifter_retreat_and_stand
    {0x004116cbu, {0, 0, 0}},  // shapeshifter_after_round
    {0x004116fdu, {0, 0, 0}},  // shapeshifter_random_morph
    {0x00411728u, {0, 0, 0}},  // shapeshifter_become_kind7
    {0x0041174au, {0, 0, 0}},  // shapeshifter_retreat_and_morph
    {0x0041177bu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // shapeshifter_react; EBP, ESI and EDI kept: its steps write only EAX and EBX, opponent_action_word keeps all three, and a reaction gives up only before its gate resets EBP, back into the calling loop in the same process
    {0x004117bau, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(ESI) | R(EDI), R(EBP), 0}},  // reaction_gate; when it returns its steps have written only EBP
    {0x004117c4u, {R(EBP), 0, 0}},  // reaction_abandon
    {0x00411a62u, {R(ESI) | R(EDI), R(EBP), 0}},  // wait_while_opponent_approaches; ESI and EDI kept: its steps never write them, its sleep restores them and opponent_moving_toward keeps both
    {0x00411bc7u, {R(EBP), 0, 0}},  // reaction_kind2_idle
    {0x00411c85u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // shapeshifter_edge_check; ESI and EDI kept: when it returns its steps have written only EAX, and object_anchor_xy keeps both
    {0x00411e8au, {R(EBP), 0, 0}},  // shapeshifter_after_morph_back
    {0x00411ef0u, {R(EBP), 0, 0}},  // ai_back_off_and_decide; no CF: it never returns, the chance's CF only picks the routine it jumps to
    {0x00411f23u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // ai_decide_chance; ESI and EDI kept: its steps write EAX, and player_byte_c91_opponent, random_chance and random_chance_by_level keep both
    {0x00411f70u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_become_random_kind; ESI and EDI kept: its search writes neither (random_range and slot_bank_base keep both) and it goes on as fighter_become_kind, which keeps both
    {0x00411f8fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_become_kind; ESI and EDI kept: its steps save EDI around the image update and write neither
    {0x00411fb8u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_change_kind_random; ESI and EDI kept: its search writes neither (random_range and slot_bank_base keep both) and it goes on as fighter_morph_to_kind, which keeps both
    {0x00411fd7u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_morph_to_kind
    {0x00412055u, {R(ESI) | R(EDI), R(EBP), 0}},  // fighter_morph_back_to_kind8
    {0x004120e8u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // script_step_back_two; ESI and EDI as its sleep gives them back (script_step keeps both); fighter_morph_back_to_kind8 goes on with them
    {0x00412104u, {R(EBP), R(ESI) | R(EDI), 0}},  // ai_approach_then_stand
    {0x0041213bu, {R(EBP), R(ESI) | R(EDI), 0}},  // ai_approach_then_stand
    {0x00412174u, {R(EBP), R(ESI) | R(EDI), 0}},  // ai_stand_then_approach
    {0x00412192u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_walk_setup; ESI and EDI kept: object_chain_to_ground, script_select_for_kind and script_set_delay keep both
    {0x004121a6u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // walk_distance_from_here
    {0x004121c9u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // walk_until_opponent_near
    {0x004121e1u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // walk_until
    {0x00412250u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // test_opponent_near; ESI and EDI kept: its steps write ECX, and opponent_distance_x keeps both
    {0x00412261u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // test_walked_distance; ESI and EDI kept: its steps write ECX, and object_anchor_xy keeps both
    {0x00412284u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // walk_toward_until_near; no EAX or CF handed back: its end leaves the last distance compare and the speed it set, which its callers never read
    {0x00412304u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_slide_to_stop
    {0x00412344u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_stand_ticks
    {0x0041236bu, {R(EBP), R(EAX), 0}},  // reaction_air_hit
    {0x004123a2u, {R(EBP), 0, 0}},  // reaction_retreat_to_idle
    {0x004123d4u, {R(EBP), 0, 0}},  // fighter_fall_and_lie; never returns: it ends in process_sleep_forever after script runs, a sound and object_stop, which change EAX, EBX, ECX and EDX
    {0x0041241au, {R(EBP), 0, 0}},  // reaction_shake_knockdown
    {0x00412442u, {R(EBP), 0, 0}},  // reaction_sound_retreat
    {0x00412479u, {R(EBP), 0, 0}},  // shapeshifter_hit_reaction
    {0x004124f8u, {R(EBP), 0, 0}},  // shapeshifter_random_form
    {0x00412516u, {R(EBP), 0, 0}},  // reaction_heavy_knockback
    {0x0041258eu, {R(EBP), 0, 0}},  // reaction_sound_then_retreat
    {0x00412593u, {R(EBP), 0, 0}},  // fighter_retreat
    {0x004125e0u, {R(EBP), 0, 0}},  // reaction_retreat_stop
    {0x00412614u, {R(EBP), 0, 0}},  // reaction_thrown_up
    {0x004126b1u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // fighter_clearly_airborne; ESI and EDI kept: its steps write EBX and EDX, object_anchor_xy ECX and EDX
    {0x004126d2u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // ai_level_chance; ECX, EBP, ESI and EDI kept: it sets only EAX before random_chance_by_level, which keeps all four
    {0x004126dcu, {R(EAX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // opponent_farther_than; EAX (the distance it is given) and EDI kept: its steps write only ECX and CF, and opponent_distance_x keeps both
    {0x004126e9u, {R(EBP), 0, 0}},  // fighter_morph_back_and_dispatch
    {0x0041271cu, {R(ESI), R(EBP), 0}},  // scene_setup_indexed
    {0x00412872u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // ending_picture_position; its steps write only EAX and aux_reg_58
    {0x0041288du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ending_fade_out_page; ESI and EDI as its last sleep gives them back
    {0x004128bbu, {R(EBP) | R(ESI), 0, 0}},  // ending_draw_picture; EBP and ESI kept by resolve_bank_address and draw_picture, in which it ends
    {0x004128d7u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // ending_fade_in_page; ESI and EDI as its last sleep gives them back
    {0x0041290fu, {R(ESI) | R(EDI), R(EBP), 0}},  // ending_show_scene; ESI and EDI kept: start_scene and cull_offscreen_sprites keep both
    {0x00412922u, {R(ESI), R(EBP), 0}},  // ending_run_texts; ESI kept: call_descriptor24 keeps it and its steps write only EBX and EDI
    {0x00412947u, {0, R(EBP) | R(ESI), 0}},  // common_ending; ESI as ending_fade_out_page, in which it ends, gives it back
    {0x00412bfcu, {R(ESI), R(EBP), 0}},  // credits_scroll_texts; ESI kept: credits_show_line keeps it and its sleeps give it back
    {0x00412c2bu, {R(ESI), R(EBP) | R(EDI), 0}},  // credits_show_line
    {0x00412c5bu, {R(EBP) | R(ESI), 0, 0}},  // credits_rise_new_texts
    {0x00412c9au, {R(EBP), 0, 0}},  // credits_text_reaper
    {0x00412cceu, {R(EBP), 0, 0}},  // ending_parade_fighter
    {0x00412d3du, {R(ESI) | R(EDI), R(EBP), 0}},  // ending_parade_entrance; ESI and EDI kept: every routine it calls keeps both, object_fall_loop too
    {0x00412db8u, {R(ESI), R(EBP), 0}},  // flash_backdrop; ESI kept: its steps never write ESI (the game-flow process), the sleeps give it back and every routine it calls keeps it
    {0x00412ed4u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // flash_screen_white; ESI and EDI as its sleeps give them back (clear_all_screens keeps both); flash_backdrop creates its processes after it
    {0x00412f25u, {R(EBP), 0, 0}},  // shapeshifter_defeat_shake
    {0x00412fb5u, {R(EBP), 0, 0}},  // release_figures
    {0x00413013u, {R(EBP), 0, 0}},  // released_figure_right
    {0x0041301au, {R(EBP), 0, 0}},  // released_figure_left
    {0x0041314du, {R(EBP) | R(ESI), R(EDI), 0}},  // released_figure_make; ESI kept: neither its steps nor the routines they call write ESI
    {0x004131a5u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // restore_palette_forced; as restore_kind_palette, in which it goes on after setting a bit in memory
    {0x004131afu, {R(EBP), 0, 0}},  // backdrop_flicker
    {0x004131d0u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // set_backdrop_and_wait; ESI and EDI as its sleep gives them back
    {0x004131e6u, {R(EBP), 0, 0}},  // figure_vanish
    {0x00413299u, {R(EBP), 0, 0}},  // text_message_process
    {0x004132f1u, {R(ESI), R(EBP), 0}},  // falling_portraits_screen
    {0x00413349u, {R(EBP), 0, 0}},  // portrait_rain
    {0x0041340bu, {R(EBX) | R(EBP) | R(ESI), 0, 0}},  // portrait_drop; ESI kept: every routine it calls keeps ESI, and portrait_rain sleeps with it after the rows
    {0x00413455u, {R(EBP), 0, 0}},  // sound_sequence_process
    {0x0041349bu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // play_effect_list; ESI and EDI kept by the effect and shake routines and given back by its sleeps
    {0x004134f7u, {0, 0, 0}},  // blinds_transition_process
    {0x004135b8u, {0, 0, 0}},  // blinds_band_process
    {0x004135fdu, {R(EBP) | R(ESI), R(EDI), 0}},  // blinds_band_create; ESI kept: object_create_from_desc and display_insert_d keep it, and blinds_transition_process creates the band processes after it
    {0x00413637u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // clip_window_full_width
    {0x0041364cu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_begin
    {0x00413668u, {R(ECX) | R(EDX) | R(EBX), R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // kind7_projectile_attack
    {0x00413677u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // kind7_behaviour_loop
    {0x0041368eu, {0, R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // kind7_behaviour_resume
    {0x00413695u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_turn_and_restart
    {0x004136abu, {R(EBP), R(EAX) | R(ESI) | R(EDI), STUB_CF}},  // kind7_approach
    {0x0041379du, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_stand_while_304
    {0x004137beu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_wait_out_30a
    {0x0041380fu, {R(EBP), R(ESI) | R(EDI), STUB_CF}},  // kind7_projectile_ready
    {0x00413839u, {R(ECX) | R(EDX) | R(EBX), R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // kind7_projectile_attack
    {0x0041392eu, {0, R(EBP), 0}},  // kind7_close_attack
    {0x00413991u, {0, R(EBP), 0}},  // kind7_close_attack_check
    {0x004139f8u, {0, R(EBP), 0}},  // kind7_close_attack_hit
    {0x00413a57u, {0, R(EBP), 0}},  // kind7_follow_up
    {0x00413ad1u, {0, R(EBP), 0}},  // kind7_close_range_choice
    {0x00413b7cu, {0, R(EBP), 0}},  // kind7_close_range_choice
    {0x00413b8bu, {0, R(EBP), 0}},  // kind7_after_air_block
    {0x00413bcau, {0, R(EBP), 0}},  // kind7_strike
    {0x00413cc2u, {0, R(EBP), 0}},  // kind7_stand_reacting
    {0x00413cf2u, {R(EBP), 0, 0}},  // kind7_hop_attack
    {0x00413d54u, {R(EBP), 0, 0}},  // kind7_leap_attack
    {0x00413e45u, {R(ESI) | R(EDI), R(EBP), 0}},  // kind7_jump_fall_test; ESI and EDI kept: its returns follow only opponent_is_airborne, kind_attack_descriptor and attack_check_hit, which keep both, and object_fall_loop goes on with the fighter's object after it; a hit never returns
    {0x00413e65u, {R(EBP), 0, 0}},  // kind7_jump_hit
    {0x00413f1du, {R(EBP), 0, 0}},  // kind7_leap_across
    {0x00413f1fu, {R(ESI) | R(EDI), R(EBP), 0}},  // kind7_land; ESI and EDI kept: the fall loop, the thud, the shake and the script run keep them, and its callers go on with the fighter's process and object
    {0x00413f58u, {R(EBP), 0, 0}},  // kind7_leap_across
    {0x00414000u, {R(EBP), 0, 0}},  // kind7_hold_throw
    {0x00414172u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // kind7_impact; ESI and EDI kept: its steps change only EAX; start_shake_process and sound_effect keep both
    {0x00414198u, {R(EBP), 0, 0}},  // kind7_throw_if_grounded
    {0x004141a3u, {R(EBP), 0, 0}},  // kind7_throw_start
    {0x004141e5u, {R(EBP), 0, 0}},  // kind7_throw_finish
    {0x00414342u, {R(EBP), 0, 0}},  // kind7_thrown_process
    {0x00414383u, {R(EBP), 0, 0}},  // kind7_knockback
    {0x00414405u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX) | R(EBX), 0}},  // kind7_react; EDI kept: its steps write only EBX, EAX and EDX, and opponent_action_word keeps it
    {0x0041443cu, {R(EBP), 0, 0}},  // kind7_react_resume
    {0x00414442u, {R(EBP), 0, 0}},  // kind7_reaction_107
    {0x0041451bu, {R(EBP), 0, 0}},  // kind7_reaction_116
    {0x00414582u, {R(EBP), 0, 0}},  // kind7_reaction_110
    {0x00414673u, {R(EBP), 0, 0}},  // kind7_reaction_10f
    {0x0041467au, {R(EBP), 0, 0}},  // kind7_reaction_104
    {0x00414681u, {R(EBP), 0, 0}},  // kind7_reaction_103
    {0x004146bcu, {R(EBP), 0, 0}},  // kind7_reaction_112
    {0x004147e8u, {R(EBP), 0, 0}},  // kind7_throw_if_near
    {0x0041494bu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // kind7_stand_count_reacting; ESI and EDI as its sleeps give them back (kind7_react and mode_dispatch keep both); the projectile attack it returns into goes on with them
    {0x00414990u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // kind7_chain_side_test; ESI kept: object_anchor_xy, object_chain_left and object_chain_right keep it, and kind7_reaction_effect_2002 reads the opponent through ESI after it
    {0x00414a5fu, {R(EBP), 0, 0}},  // kind7_reaction_115
    {0x00414acfu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // kind7_repeat_chance; ECX, EBX, ESI and EDI kept: its steps only read ECX, and random_chance keeps all four
    {0x00414b34u, {R(EBP), 0, 0}},  // kind7_mark_501_resume
    {0x00414b3fu, {R(EBP), 0, 0}},  // kind7_block_and_wait
    {0x00414b99u, {R(EBP), 0, 0}},  // kind7_strike_or_close_attack
    {0x00414ba7u, {R(EBP), 0, 0}},  // kind7_reaction_near_leap_or_throw
    {0x00414bd9u, {R(EBP), R(EAX), 0}},  // kind7_block_unless_far
    {0x00414beeu, {R(EBP), 0, 0}},  // kind7_block
    {0x00414c5du, {R(EBP), 0, 0}},  // kind7_reaction_close_choice
    {0x00414ca7u, {R(ESI) | R(EDI), R(EBP), 0}},  // script_hop; ESI and EDI kept: object_fall_loop and script_run keep both
    {0x00414cecu, {R(EBP), R(ESI) | R(EDI), 0}},  // sound_effect_44_or_45
    {0x00414d07u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_reaction_script6_with_kind_effects
    {0x00414d1du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_reaction_script6
    {0x00414ddcu, {R(EBP), R(EAX) | R(EBX) | R(ESI) | R(EDI), STUB_CF}},  // kind7_fall_if_airborne
    {0x00414dfbu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_short
    {0x00414e32u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_then_counter
    {0x00414e69u, {R(EBP), R(EBX) | R(ESI) | R(EDI), 0}},  // kind7_knockdown_fast
    {0x00414eb9u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_hit
    {0x00414ecdu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_kind_sound
    {0x00414f09u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_knockdown_shaken
    {0x00414f1au, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_knockdown_stopped
    {0x00414f65u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_fall_given
    {0x00414fcbu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_shaken
    {0x00414febu, {R(EBP), R(EBX) | R(ESI) | R(EDI), 0}},  // kind7_knockdown_low
    {0x00415045u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_503
    {0x0041508bu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_recoil_hit_b
    {0x004151d0u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_final_pose
    {0x00415218u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_round_lost_lie_down
    {0x00415259u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_85
    {0x00415287u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind7_taunt_then_hold
    {0x004152d4u, {R(EBP), R(ESI) | R(EDI), 0}},  // sound_effect_46_or_47
    {0x004152f4u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_reacting
    {0x0041532du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_reacting_on_attack
    {0x0041537bu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // wait_reacting
    {0x004153a6u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // block_while_opponent_airborne
    {0x004153dbu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // block_while_opponent_flag4
    {0x0041540fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_ensure_stance; ESI and EDI kept: neither script_set_delay nor fighter_start_stance writes them
    {0x00415451u, {R(EBP), R(EAX) | R(ECX) | R(ESI) | R(EDI), STUB_CF}},  // balance_lead_check
    {0x00415468u, {R(EBP) | R(ESI), R(EAX), 0}},  // keyboard_pass_to_bios
    {0x00415472u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX), 0}},  // keyboard_take_over
    {0x0041548cu, {R(ESI), R(EBP), 0}},  // high_score_name_entry
    {0x00415682u, {R(EAX) | R(ECX) | R(EBP) | R(ESI), 0, 0}},  // draw_char_at; ESI kept: load_descriptor24 and call_on_ebp_stack keep it, and high_score_name_entry sleeps with it after the grid
    {0x004156bdu, {R(EBP) | R(ESI), 0, 0}},  // name_entry_texts_player1; ESI kept: call_descriptor24 keeps it, and high_score_name_entry reads the player index through it afterwards
    {0x004156f6u, {R(EBP) | R(ESI), 0, 0}},  // name_entry_texts_player2; ESI kept: call_descriptor24 keeps it, and high_score_name_entry reads the player index through it afterwards
    {0x0041573du, {R(EBP) | R(ESI), 0, 0}},  // pick_for_player; ESI kept: its steps write only the dword 00524B64h
    {0x00415752u, {R(EBP), 0, 0}},  // name_entry_cursor_process
    {0x00415812u, {R(EBP), 0, 0}},  // name_entry_redo_letter1
    {0x00415842u, {R(EBP), 0, 0}},  // name_entry_redo_letter2
    {0x004158abu, {R(ESI), R(EAX) | R(EBP), 0}},  // grid_select; ESI kept: it saves ESI around the draw_sprite that erases a letter (the box it draws next reads its fields through ESI), the sleeps give the process its record back, and name_entry_cursor_process stores the letter through ESI after it
    {0x004159cau, {R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // check_rub_out; EBX and ESI kept: its steps write only AL (and play a sound on the rub-out, with EBX saved around it)
    {0x00415c65u, {R(EAX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // cursor_box_sound_erase
    {0x00415c81u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // draw_cursor_box
    {0x00415d0fu, {R(ESI), R(EBP), 0}},  // show_score_table
    {0x00415d5fu, {R(ESI), R(EBP), 0}},  // draw_score_table; ESI kept: the text and entry routines it calls keep it, and show_score_table fades with it afterwards
    {0x00415f8fu, {R(EAX) | R(ECX) | R(EBX) | R(ESI), R(EBP), 0}},  // draw_table_letter; ESI kept: its steps never write ESI, nor does the print routine its descriptor names
    {0x00415ff0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // score_table_scene_start; ESI and EDI kept: start_scene and cull_offscreen_sprites keep both
    {0x00416000u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // score_table_clear; ESI kept for its callers: it clears the table through EDI and ECX alone, and load_setup_table keeps ESI across it
    {0x00416029u, {R(EBP) | R(ESI), 0, STUB_CF}},  // score_table_qualifies
    {0x0041605cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // score_table_insert
    {0x00416107u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // score_table_shift_down
    {0x00416180u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX) | R(EBX), STUB_ZF}},  // score_entry_load
    {0x004161bfu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // store_record_10; EDX = the entry, ECX saved around its use, the others unchanged, as its description says
    {0x004161e3u, {R(EBP) | R(ESI), 0, 0}},  // load_setup_table; it changes EAX, EBX, ECX, EDX and EDI only
    {0x00416241u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // game_main_loop; every register restored (POPAD after ESP is reset)
    {0x0041624du, {0, 0, 0}},  // game_main_loop
    {0x00416252u, {0, 0, 0}},  // game_main_loop
    {0x0041626du, {0, 0, 0}},  // game_main_loop
    {0x0041627fu, {0, 0, 0}},  // game_main_loop
    {0x00416291u, {0, 0, 0}},  // game_main_loop
    {0x0041629eu, {0, 0, 0}},  // game_main_loop
    {0x004162acu, {0, 0, 0}},  // game_main_loop
    {0x004162b2u, {0, 0, 0}},  // game_main_loop
    {0x004162bau, {0, 0, 0}},  // game_main_loop
    {0x004162c8u, {0, 0, 0}},  // game_main_loop
    {0x004162ceu, {0, 0, 0}},  // game_main_loop
    {0x004162d3u, {0, 0, 0}},  // game_main_loop
    {0x004162d8u, {0, 0, 0}},  // game_main_loop
    {0x004162e6u, {0, 0, 0}},  // game_main_loop
    {0x004162f2u, {0, 0, 0}},  // game_main_loop
    {0x0041630fu, {0, 0, 0}},  // game_main_loop
    {0x00416314u, {0, 0, 0}},  // game_main_loop
    {0x00416316u, {0, 0, 0}},  // game_main_loop
    {0x0041631bu, {0, 0, 0}},  // game_main_loop
    {0x00416326u, {0, 0, 0}},  // game_main_loop
    {0x00416338u, {0, 0, 0}},  // game_main_loop
    {0x00416342u, {0, 0, 0}},  // game_main_loop
    {0x00416347u, {0, 0, 0}},  // game_main_loop
    {0x00416480u, {R(EAX) | R(EBP) | R(ESI), 0, 0}},  // input_history_push; EAX and ESI kept: its steps change only ECX
    {0x004164a0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player2_check_button; it returns only on the path that merely compares, and the body goes on with the action in EAX and its record in ESI
    {0x004164d7u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player2_check_direction; it returns only on the path that merely compares, and the body goes on with the action in EAX and its record in ESI
    {0x004164eau, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player1_check_button; it returns only on the path that merely compares, and the body goes on with the action in EAX and its record in ESI
    {0x00416521u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player1_check_direction; it returns only on the path that merely compares, and the body goes on with the action in EAX and its record in ESI
    {0x00416534u, {0, 0, 0}},  // start_button_process
    {0x00416742u, {R(EBP), R(ESI), 0}},  // game_init; ESI = 0055640Ch from process_pool_init, which reset_display_state keeps
    {0x00416747u, {R(EBP), R(ECX), 0}},  // game_init
    {0x00416761u, {R(EBP), R(ECX), 0}},  // game_init
    {0x00416766u, {R(EBP), R(ECX), 0}},  // game_init
    {0x0041676bu, {R(EBP), R(ECX), 0}},  // game_init
    {0x0041676cu, {R(EAX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // stop_all_but_persistent; ESI kept for its callers: its steps never write ESI (process_kill_matching, reset_display_state and clear_all_screens keep it) and the attract loop reads its process record in ESI after the credits screen that ends with it
    {0x00416795u, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // read_controller_mode_flags
    {0x004167a3u, {R(EBP), R(ECX), 0}},  // read_controller_mode_flags
    {0x004167a4u, {R(EBP), R(ECX), 0}},  // read_controller_mode_flags
    {0x004167b8u, {R(EBP), R(ECX), 0}},  // read_controller_mode_flags
    {0x004167b9u, {R(EBP), R(ECX), 0}},  // read_controller_mode_flags
    {0x004167c0u, {R(EAX) | R(EBP) | R(ESI), 0, 0}},  // object_chain_update_images
    {0x004167fau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // queue_new_button_presses; ESI and EDI kept: its steps never write them, and the processes game_main_loop creates after it inherit EDI
    {0x00416821u, {R(EBP), 0, 0}},  // queue_new_button_presses
    {0x0041682bu, {R(EBP), 0, 0}},  // queue_new_button_presses
    {0x00416832u, {R(EBP), 0, 0}},  // queue_new_button_presses
    {0x0041683fu, {R(EBP), 0, 0}},  // queue_new_button_presses
    {0x00416844u, {R(EBP), 0, 0}},  // queue_new_button_presses
    {0x00416845u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // read_joystick_timing
    {0x00416854u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416857u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041685bu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041685du, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041685fu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416869u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041686bu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041686du, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041686fu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416871u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416874u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416876u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416878u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041687cu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041687eu, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x00416884u, {R(EBP), R(EAX) | R(ECX), 0}},  // read_joystick_timing
    {0x0041688fu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // wait_tick
    {0x00416890u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // wait_tick
    {0x0041689cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // wait_tick
    {0x004168afu, {R(ESI), R(EBP), 0}},  // round_start_flow; ESI kept: its steps only store through ESI (the game flow's process), the sleeps give it back and every routine it calls keeps it
    {0x00416ba0u, {R(EAX) | R(ESI), R(EBP), 0}},  // draw_digit; ESI kept: its steps never write ESI, object_create_from_desc, object_set_image and display_insert_b keep it, and round_start_flow sleeps on its own record after the digits
    {0x00416c0cu, {R(ESI), R(EBP), 0}},  // draw_portrait; ESI kept: its steps never write ESI, the routines it calls keep it, and round_start_flow sleeps on its own record after the portraits
    {0x00416c4eu, {0, R(EBP), 0}},  // sparkle_process
    {0x0041704bu, {0, R(EBP), 0}},  // scrolled_out_cleanup_process
    {0x00417087u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // rung_y; its steps write only EDX, and round_start_flow goes on with the rung list in ECX and the portrait number in EBX after it
    {0x0041709cu, {R(ESI) | R(EDI), R(EBP), 0}},  // scroll_to_rung; ESI and EDI kept: its steps never write them, process_sleep gives them back, and round_start_flow sleeps on its own record after it
    {0x0041713au, {R(ESI) | R(EDI), R(EBP), 0}},  // ladder_intro_scroll; ESI and EDI kept: its steps never write them, process_sleep gives them back and attack_button_skip_test writes only EAX, ECX and CF
    {0x004171f6u, {R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // attack_button_skip_test; its steps write only EAX, ECX, CF and the word [ESI+3Eh]
    {0x00417239u, {R(ESI), R(EBP), 0}},  // draw_ladder_text; ESI kept: its steps never write ESI, load_descriptor24 and call_on_ebp_stack keep it, and round_start_flow sleeps on its own record after the ladder texts
    {0x004172d8u, {R(ECX) | R(EBX) | R(ESI), R(EBP), 0}},  // draw_rung_image; ECX and ESI kept: object_create_from_desc, object_set_image, palette_acquire and display_insert_c keep them and its steps never write them; round_start_flow sleeps on its own record in ESI after the rungs
    {0x00417336u, {0, R(EBP), 0}},  // cull_process
    {0x00417348u, {0, R(EBP), 0}},  // fighter_select_join
    {0x004173a7u, {R(ESI), R(EBP), 0}},  // fighter_select_flow
    {0x004175d7u, {R(ESI), R(EBP), 0}},  // start_select_processes; ESI kept: its steps write only EAX and EDX, create_process_if_absent only compares ESI and links after it, and fighter_select_flow creates and sleeps on its own record after it
    {0x0041762eu, {0, R(EDX) | R(EBX) | R(EBP), 0}},  // player2_select_process
    {0x004176a0u, {0, R(EDX) | R(EBX) | R(EBP), 0}},  // player1_select_process
    {0x004177a4u, {R(EBP), R(EDI), 0}},  // select_cursor_build
    {0x0041789eu, {R(EBP), 0, 0}},  // select_cursor_loop
    {0x00417a7bu, {R(EBP), 0, 0}},  // select_cursor_confirm
    {0x00417bd7u, {R(EBP), 0, 0}},  // select_announce_process
    {0x00417c28u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // byte_list5_contains; its steps change only ECX, EDX and CF, and select_cursor_loop tests the next direction bit in EAX after it
    {0x00417c59u, {R(EAX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // select_sound_effect; ESI and EDI kept: its steps and sound_effect never write them
    {0x00417c7au, {R(EBP), R(EBX), 0}},  // select_cursor_move
    {0x00417d98u, {0, R(EBP) | R(EDI), 0}},  // count_display_process
    {0x00417e04u, {R(EDX) | R(EBP) | R(ESI), 0, 0}},  // menu_refresh_control_lists; EDX and ESI kept: its steps name no register write, menu_draw reads the item in EDX right after it and hands ESI on to the menus, which sleep on it
    {0x00417eb7u, {R(EBP) | R(ESI), 0, 0}},  // settings_to_menu_copy; ESI kept: its steps are memory copies that write no ESI, and options_menu sleeps on its record in ESI after it
    {0x00417f2cu, {R(ESI), R(EBP), 0}},  // settings_from_menu_save; ESI kept: its copies write no ESI, apply_input_settings, update_settings_checksum and save_settings keep it, and menu_leave sets EBP from ESI after it
    {0x00417fabu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(EDI), R(EAX) | R(ESI), 0}},  // menu_cursor_create
    {0x00418000u, {R(EBP), 0, 0}},  // menu_action_start_game
    {0x0041800fu, {0, R(EBP) | R(ESI), 0}},  // menu_leave
    {0x00418024u, {R(EBP), R(ESI), 0}},  // menu_screen_init
    {0x00418040u, {0, R(EAX) | R(EBP) | R(ESI), 0}},  // wait_key
    {0x0041805fu, {R(EBP) | R(ESI), 0, 0}},  // settings_flags_unpack; ESI kept: its steps write no ESI, and hidden_settings_menu sleeps on its record in ESI after it
    {0x00418085u, {R(EBP) | R(ESI), 0, 0}},  // settings_flags_pack; ESI kept: its steps write no ESI, and hidden_settings_menu sleeps on its record in ESI after it
    {0x004180b0u, {R(ESI), R(EAX) | R(EBP), 0}},  // hidden_settings_menu; ESI kept: its steps never write it and the menu's sleeps give the process back; EAX handed back: the AX = 0 that display_reset leaves, which the outer menu_key_loop goes on with as its key word
    {0x00418163u, {R(ESI), R(EAX) | R(EBP), 0}},  // hidden_sequence_step; ESI kept: its steps never write it and the hidden menu's sleeps give the process back; the menu goes on with it after the step
    {0x004181b4u, {0, R(EBP) | R(ESI), 0}},  // menu_draw
    {0x0041827cu, {0, R(EBP) | R(ESI), 0}},  // menu_key_loop
    {0x004183afu, {R(EBP), R(ESI), 0}},  // menu_redraw
    {0x004183e8u, {R(EBP), 0, 0}},  // options_menu
    {0x00418470u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // wait_raw_key; its steps write only EAX and EDX
    {0x0041849fu, {0, R(EAX) | R(EBP), STUB_CF}},  // key_config_read_key
    {0x004184e9u, {R(ESI), R(EBP), STUB_CF}},  // key_config_screen
    {0x00418698u, {R(ESI), R(EBP), 0}},  // menu_action_keys_player1; ESI kept: the key screen keeps it and the copy restores it, and menu_key_loop redraws in its process after the action
    {0x004186eeu, {R(ESI), R(EBP), 0}},  // menu_action_keys_player2; ESI kept as for player 1
    {0x00418744u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // key_name_lookup; its steps write only EDI, and key_config_screen hands the descriptor's routine in EBX from load_descriptor24 across it to call_on_ebp_stack
    {0x0041875cu, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // kind_jump_50ee80; ESI kept: it writes only EAX, and its per-kind targets (fixed or random effects through random_range and sound_effect_player) never write ESI
    {0x00418766u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_player_47; ECX, EBX, ESI and EDI kept: its steps write only EAX, and sound_effect_player, which it ends in, keeps all four; CF of sound_effect_player
    {0x00418770u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_player_57; ECX, EBX, ESI and EDI kept: its steps write only EAX, and sound_effect_player, which it ends in, keeps all four; CF of sound_effect_player
    {0x0041877au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_player_94; ECX, EBX, ESI and EDI kept: its steps write only EAX, and sound_effect_player, which it ends in, keeps all four; CF of sound_effect_player
    {0x00418784u, {R(EBP) | R(ESI), R(ESP) | R(EDI), 0}},  // kind_jump_50ee9c; ESI kept: it writes only EAX, and its per-kind targets (fixed or random effects through random_range and sound_effect_player) never write ESI
    {0x0041878eu, {R(EBP), R(ESP), 0}},  // sound_random_3_from_88
    {0x0041879du, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_player_57_b; ECX, EBX, ESI and EDI kept: its steps write only EAX, and sound_effect_player, which it ends in, keeps all four; CF of sound_effect_player
    {0x004187a7u, {R(EBP), R(ESP), 0}},  // sound_random_3_from_91
    {0x004187b6u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_player_67; ECX, EBX, ESI and EDI kept: its steps write only EAX, and sound_effect_player, which it ends in, keeps all four; CF of sound_effect_player
    {0x004187c0u, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_random_2_from_14; CF of sound_effect_player, which it ends in
    {0x004187cfu, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // sound_voice_40; ESI and EDI kept: it only reads the kind at EDI+48h and writes EAX, and sound_effect_player keeps both
    {0x004187ebu, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_voice_34; CF of sound_effect_player, which it ends in; EDI kept: it only reads the kind at EDI+48h, and random_range and sound_effect_player keep EDI
    {0x0041880fu, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // sound_voice_38; ESI and EDI kept: it only reads the kind at EDI+48h and writes EAX, ECX and EDX, and random_range and sound_effect_player keep both
    {0x0041882eu, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_random_4_from_0; CF of sound_effect_player, which it ends in
    {0x0041883au, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // sound_random_3_from_5
    {0x00418846u, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_random_2_from_10; CF of sound_effect_player, which it ends in
    {0x00418852u, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_random_2_from_20; CF of sound_effect_player, which it ends in
    {0x0041885eu, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // sound_effect_by_kind
    {0x00418890u, {R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // kind_jump_50eec0
    {0x0041889au, {R(EBP), R(EAX) | R(ESP), 0}},  // sound_player_byte2
    {0x004188a7u, {R(EBP), R(EAX) | R(ESP), 0}},  // sound_player_byte0
    {0x004188b1u, {R(EBP), R(EAX) | R(ESP), 0}},  // sound_player_byte1
    {0x004188cdu, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ESP), 0}},  // sound_stop_all
    {0x004188deu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ESP), 0}},  // sound_channels_clear; EAX = 0 on return
    {0x004188f1u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), 0}},  // sound_effect_for_player
    {0x00418904u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_effect_either_player; EAX kept as by every effect routine, ESI as by sound_effect_player, in which it goes on
    {0x00418965u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_effect_player; CF = 1 when the entry is 0 or the sequence was refused
    {0x00418993u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // sound_effect; EAX kept as by every effect routine
    {0x00418aafu, {R(EAX) | R(EBP), R(ESP), 0}},  // sound_sequence_run; opcode 1 puts its argument in CL
    {0x00418bb9u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // sound_request_cl_mode1
    {0x00418bc7u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // sound_request_cl
    {0x00418bf9u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // sound_request
    {0x00418c56u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // build_objects_into_d
    {0x00418cbfu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // build_objects_into_c
    {0x00418d63u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // build_objects_50efec
    {0x00418fe8u, {R(ESI) | R(EDI), R(EBP), 0}},  // idle_until_flag_544480
    {0x0041900bu, {R(EBP), 0, 0}},  // wait_opponent_action_then_idle
    {0x0041902eu, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF}},  // opponent_near_screen_edge; ESI kept: its steps only read ESI, and opponent_screen_edge_distance and object_anchor_xy_of keep it
    {0x004190b3u, {R(ESI) | R(EDI), R(EBP), STUB_CF}},  // wait_until_landed; ESI and EDI kept: its steps never write them, and process_sleep and opponent_is_airborne give them back
    {0x004190d6u, {R(ESI) | R(EDI), R(EBP), STUB_CF}},  // wait_while_airborne; ESI and EDI kept: its steps never write them, and process_sleep and opponent_is_airborne give them back
    {0x004190edu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_screen_edge_distance
    {0x00419120u, {R(EBP) | R(ESI), R(EDI), 0}},  // object_screen_edge_distance
    {0x00419127u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_scroll_edge_distance; EBX and EDI kept: its steps write only EDX and EAX, and object_anchor_xy_of keeps both
    {0x00419155u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // opponent_flag_4_test; EDI kept: its steps write only EAX and CF, and opponent_is_airborne keeps EDI
    {0x0041916bu, {R(EBP) | R(ESI), 0, 0}},  // start_fade_process_4275f2; it ends in fade_palettes_512364, which hands back nothing
    {0x0041918eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // sound_effect_player_opponent; ESI and EDI kept: it pushes both before it points them at the opponent and pops them after
    {0x0041919eu, {R(EBP) | R(ESI), 0, 0}},  // display_init
    {0x004191cfu, {R(EBP), 0, 0}},  // sound_random_3_from_5_and_kind
    {0x004191d9u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // mark_opponent_and_restart
    {0x004191e7u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX) | R(EBX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // compare_eax_edx
    {0x004191eeu, {R(EAX) | R(ECX) | R(EBP) | R(ESI), R(EDI), 0}},  // object_create_50f1bc
    {0x0041920au, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // object_set_xy
    {0x00419216u, {R(EBP), R(ESI) | R(EDI), 0}},  // delete_tag_3001
    {0x0041922au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_2005_blank_restart; ESI kept: it writes only EAX, EBX and EDX, and process_find and process_restart keep ESI
    {0x00419246u, {R(EBP), 0, 0}},  // process_2005_blank_and_idle
    {0x00419260u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_reset_action
    {0x0041928fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // opponent_call_40b93f
    {0x004192b5u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_apply_411053
    {0x004192c4u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // find_process_by_id_keep_ebx
    {0x004192d3u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // score_add
    {0x0041931eu, {R(ECX) | R(EBP) | R(ESI), R(EAX) | R(EDI), 0}},  // object_chain_create
    {0x00419378u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // display_insert_chain_b; EAX = 0 after the walk of object_chain_apply
    {0x0041937du, {R(EBP) | R(ESI), R(EAX) | R(EBX), 0}},  // object_chain_apply
    {0x00419389u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_flip
    {0x004193d6u, {R(EAX) | R(EBP) | R(ESI), R(EDI), 0}},  // object_chain_set_palette_marked; object_chain_set_palette saves and restores EAX around its loops
    {0x004193e1u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // restore_kind_palette; ESI kept: its steps only read the process record, kind_table_dword and object_chain_set_palette keep ESI; EDI kept: neither kind_table_dword nor object_chain_set_palette writes EDI; ECX kept: its steps write only EAX, kind_table_dword writes EBX and EAX, and object_chain_set_palette walks the parts in EDX over palette_release and palette_acquire, which keep ECX
    {0x00419435u, {R(EBP) | R(ESI), R(EAX) | R(EDX) | R(EDI), 0}},  // object_chain_set_palette; ESI kept: its steps walk the parts in EDX, and palette_release and palette_acquire never write ESI
    {0x0041945eu, {R(EAX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_set_tag
    {0x0041946cu, {R(EBP) | R(ESI), R(EDI), 0}},  // object_chain_delete_linked; ESI kept: its steps walk with EDI and EAX, and object_release_palette and display_list_remove_a keep ESI
    {0x0041948eu, {R(EBP) | R(ESI), R(EDI), 0}},  // animated_chain_delete; ESI kept: its steps write EAX, EBX and EDI, and the palette and list routines it calls never write ESI
    {0x004194d9u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_set_blank_script; every register kept: its one step writes only [EDI+40h]
    {0x004194e1u, {R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_ZF}},  // script_step; EBP, ESI and EDI kept: its steps and handlers never write them, and script_run reads [EBP] right after it
    {0x00419506u, {0, R(ESP) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_cmd_call
    {0x00419517u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_cmd_jump
    {0x00419526u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // script_cmd_flip
    {0x0041952du, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_cmd_move_x; EBX (0) is no result: it goes on into script_step, which loads the next item into EBX and does not keep it
    {0x00419546u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_cmd_move_xy; EBX (dy) is no result: it goes on into script_step, which loads the next item into EBX and does not keep it
    {0x00419561u, {0, R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // script_cmd_image
    {0x00419575u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_then_clear_action
    {0x00419591u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_with_action
    {0x00419595u, {R(ESI) | R(EDI), R(EAX) | R(EBP), 0}},  // script_run; ESI and EDI kept: script_step and the sleep keep both
    {0x004195bau, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_pair
    {0x004195d1u, {R(EBP), R(EAX) | R(ESI) | R(EDI), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // script_step_pair; EBP kept: script_step keeps it and its steps never write it
    {0x00419608u, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_counted
    {0x0041965du, {0, R(EAX) | R(EBP) | R(ESI) | R(EDI), 0}},  // script_run_counted_until_end
    {0x004196bau, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // script_set_delay; all registers kept, as its description says
    {0x004196fcu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_align_then_screen_x
    {0x00419710u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_set_anchor_y
    {0x0041971bu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_set_anchor_x
    {0x00419730u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_set_flag_4000; EAX walks the chain
    {0x00419740u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_bottom_to_floor
    {0x0041975au, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_move_unmirrored
    {0x00419779u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // object_chain_move; AX handed back as the dx it moved by (negated when the first part is mirrored, high half untouched); move_chain_pair_sleep_2 (0041DFCCh) moves its second chain by it
    {0x004197e5u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // chain_state_hold
    {0x0041980fu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_set_priority
    {0x0041981cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_face_opponent
    {0x0041983bu, {R(EAX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_align_to
    {0x004198e7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_chain_to_ground
    {0x00419905u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // object_left_of_opponent
    {0x0041993cu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // object_chain_top; EDI kept: its steps read the chain from EDI and walk the parts in another register, and attack_check_hit (0040B591h) calls object_chain_bottom, left and right on the same EDI after it
    {0x00419964u, {R(EAX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // object_chain_bottom; EAX kept for its callers: its steps never write EAX and attack_check_hit (0040B591h) reads the chain's top from EAX after it
    {0x004199a1u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // object_chain_left; EAX kept for its callers: its steps never write EAX and attack_check_hit (0040B591h) reads the chain's top from EAX after it
    {0x004199dbu, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX), 0}},  // object_chain_right; EAX kept for its callers: its steps never write EAX and attack_check_hit (unit 8) reads object_chain_top's EAX after it; EDI kept, as its description says
    {0x00419a0eu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // object_height_above_floor; ESI and EDI kept: its steps write only EDX and EAX, and object_anchor_point keeps both
    {0x00419a1eu, {R(ESI) | R(EDI), R(EBP), 0}},  // object_fall_loop
    {0x00419a7du, {R(ESI) | R(EDI), R(EBP), 0}},  // object_fall_loop_images
    {0x00419ab0u, {R(EDI), R(EBP) | R(ESI), STUB_ZF}},  // image_script_tick; EDI kept: its steps write EBX and EDX, and object_set_image keeps EDI
    {0x00419ae7u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // player_margin
    {0x00419b0cu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EBX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // player_balance; ESI and EDI kept: its steps write only EAX, EBX, ECX and the flags
    {0x00419b4du, {R(EDX) | R(EBP), R(EAX), 0}},  // player_byte_c91; EDX kept: its steps write only EAX, and player_byte_c91_opponent keeps its EDI in EDX across it
    {0x00419b64u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // player_byte_c91_opponent; EAX = the opponent side's byte 00524C91h or 00524C93h, EDX = the caller's EDI; EDI kept, as its description says
    {0x00419b71u, {R(ESI), R(EBP) | R(EDI), 0}},  // script_select_second_opponent; ESI kept: it only reads [ESI+2Ch], and script_select_second keeps ESI
    {0x00419b7cu, {R(ESI) | R(EDI), R(EBP), 0}},  // script_select_second; ESI and EDI kept for its callers: its steps and script_select_for_kind (EAX, EDX) never write them
    {0x00419ba6u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // second_object_align_and_flip
    {0x00419bbbu, {R(EBP) | R(ESI), R(EDI), 0}},  // second_object_align_to
    {0x00419bcbu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // object_reached_ground; EBX and EDI kept: its steps write only EAX and CF, object_anchor_xy keeps both, and both fall loops go on with the object in EDI after it
    {0x00419bdcu, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF | STUB_ZF}},  // script_tick; EBP, ESI and EDI kept for its callers: its steps and script_step never write them, and the process loops that tick a script go on with their EBP stack, record and object
    {0x00419bfdu, {R(EBP) | R(EDI), R(EAX) | R(ESI), 0}},  // animated_chain_add; EDI kept: its steps write only EAX and memory
    {0x00419c0cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_reset_pose; ESI and EDI kept: its steps only store through them, and process_drop_extra_object and object_chain_align_to keep both
    {0x00419c2cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_drop_extra_object; ESI kept: neither its steps nor animated_chain_delete write ESI, and it clears [ESI+34h] after that call
    {0x00419c44u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // display_reset
    {0x00419c98u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX) | R(EDX), 0}},  // object_anchor_xy
    {0x00419ca4u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX) | R(EDX), 0}},  // object_anchor_xy_second
    {0x00419cb2u, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(ECX) | R(EDX), 0}},  // object_anchor_xy_of
    {0x00419cc7u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fill_table_556374
    {0x00419cf5u, {R(EBP) | R(ESI), R(EAX), 0}},  // reset_round_palettes
    {0x00419d04u, {R(EBP) | R(ESI), 0, 0}},  // reset_round_processes
    {0x00419d0eu, {R(EBP) | R(ESI), R(EAX) | R(EBX), 0}},  // kill_transient_processes
    {0x00419d1au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // display_insert_d; EDI kept for its callers: neither it nor display_list_insert_d writes EDI, and blinds_transition_process (unit 14) sets the new band's y through EDI after blinds_band_create ends in it
    {0x00419d21u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDI), 0}},  // display_insert_c
    {0x00419d28u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDI), 0}},  // display_insert_b
    {0x00419d2fu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // clip_window_reset; its steps write only EAX (given back) and EDX, besides the window dwords
    {0x00419d77u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // process_restart
    {0x00419d8au, {R(ESI) | R(EDI), R(EBP), 0}},  // wait_while_process_exists
    {0x00419dabu, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI), R(EDI), 0}},  // object_create_part
    {0x00419e29u, {R(EAX) | R(ECX) | R(EBP) | R(ESI), R(EBX) | R(EDI), 0}},  // object_create_from_desc_4008; ECX kept as object_create_from_desc keeps it (this entry only sets EDX and jumps there); EDI and EBX are its new object and image header
    {0x00419e30u, {R(EAX) | R(ECX) | R(EBP) | R(ESI), R(EBX) | R(EDI), 0}},  // object_create_from_desc_4002
    {0x00419e37u, {R(EAX) | R(ECX) | R(EBP) | R(ESI), R(EBX) | R(EDI), 0}},  // object_create_from_desc_2
    {0x00419e3cu, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI), R(EBX) | R(EDI), 0}},  // object_create_from_desc
    {0x00419ef6u, {R(ECX) | R(EBP) | R(ESI), R(EAX) | R(EBX) | R(EDI), 0}},  // object_create_from_desc_shown
    {0x00419f00u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // delete_objects_by_tag; ESI kept for its callers: it only sets EBX and goes on into delete_objects_by_tag_mask, which never writes ESI, and the callers go on with their process record in ESI
    {0x00419f0au, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // kill_processes_by_id; EAX, ECX and EDX kept: it writes only EBX and process_kill_matching, which it jumps to, keeps every register; create_process_unique hands the EDX it was given to process_create after it
    {0x00419f14u, {0, R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0}},  // create_process_unique
    {0x00419f20u, {R(EBP), R(EAX) | R(EBX), 0}},  // create_process_if_absent
    {0x00419f39u, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), STUB_ZF}},  // find_process_by_id; ESI kept: process_find, which it jumps to, only compares ESI
    {0x00419f43u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_list_free
    {0x00419f70u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_delete_b; object_release_palette keeps every register and the list removal writes only EDX and its saved ECX
    {0x00419f7au, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_delete_c
    {0x00419f84u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_delete_d
    {0x00419f8eu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(EDI), 0, 0}},  // delete_objects_by_tag_mask
    {0x00419fe8u, {R(ESI) | R(EDI), R(EAX) | R(EBP), 0}},  // image_script_run; ESI kept: image_script_step and object_set_image never write ESI, and the sleeps restore it
    {0x0041a010u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // image_script_step
    {0x0041a09bu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // object_set_palette
    {0x0041a0b0u, {R(EBP) | R(ESI), 0, 0}},  // colour_cycle_base_palette_process
    {0x0041a0b7u, {R(EBP), 0, 0}},  // colour_cycle_process
    {0x0041a121u, {R(EBP) | R(EDI), 0, 0}},  // process_sleep_forever
    {0x0041a130u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX) | R(EBX) | R(ESP), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // input_age; EDI kept: it only reads the tag word at EDI+34h
    {0x0041a148u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX) | R(ESP), 0}},  // store_input_stamp
    {0x0041a15eu, {R(EBP), R(ESP), 0}},  // start_special_move_if_opponent_grounded
    {0x0041a170u, {R(EBP), R(EDX) | R(ESP), 0}},  // start_special_move
    {0x0041a1aau, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), 0, STUB_CF | STUB_ZF}},  // test_player_buttons
    {0x0041a1cfu, {R(EBP) | R(ESI) | R(EDI), R(ESP), STUB_CF}},  // match_input_sequence
    {0x0041a2c9u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EBX), 0}},  // load_input_history_b
    {0x0041a2ddu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EBX), 0}},  // load_input_history_a; EAX, EBX, ECX = entries 0, 1 and 3 of the history, as load_input_history_b gives them
    {0x0041a313u, {R(EBP), 0, 0}},  // move_rising_dash
    {0x0041a4b8u, {R(EBP) | R(EDI), 0, 0}},  // move_grab_throw
    {0x0041a65du, {R(EBP), 0, 0}},  // grab_victim_hold
    {0x0041a686u, {R(EBP), 0, 0}},  // grab_victim_thrown
    {0x0041a769u, {R(EBP), 0, 0}},  // finishing_move_projectile
    {0x0041a802u, {R(EBP), 0, 0}},  // projectile_process
    {0x0041aa1du, {R(EBP), 0, 0}},  // move_afterimage_leap
    {0x0041ab2cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // afterimage_leap_tick; ESI and EDI kept on its way back: its steps never write them, and object_fall_loop ticks the script of ESI and EDI after it
    {0x0041ac50u, {R(EBP), 0, 0}},  // afterimage_process
    {0x0041aceau, {0, R(EBP), 0}},  // finishing_move_capture_walk_in
    {0x0041ad03u, {R(EBP), 0, 0}},  // finishing_move_capture
    {0x0041afa8u, {R(EBP), 0, 0}},  // capture_victim_reaction
    {0x0041b011u, {R(EBP), 0, 0}},  // capture_victim_finish
    {0x0041b01bu, {R(EBP), 0, 0}},  // capture_victim_final_shakes
    {0x0041b0deu, {R(EBP), 0, 0}},  // move_sliding_strike
    {0x0041b212u, {R(EBP), 0, 0}},  // finishing_move_summon_walk_in
    {0x0041b22bu, {R(EBP), 0, 0}},  // finishing_move_summon
    {0x0041b336u, {R(ESI) | R(EDI), R(EBP), 0}},  // finishing_move_prelude
    {0x0041b387u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // finishing_move_prelude
    {0x0041b38du, {R(EBP), 0, 0}},  // finishing_fade_process
    {0x0041b3b3u, {R(EBP), 0, 0}},  // finishing_fade_process
    {0x0041b3c3u, {R(EBP), 0, 0}},  // finishing_fade_process
    {0x0041b3cdu, {R(EBP), 0, 0}},  // finishing_fade_process
    {0x0041b3d7u, {R(EBP), 0, 0}},  // finishing_fade_process
    {0x0041b3dcu, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b3f1u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b402u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b40cu, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b422u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b427u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b42cu, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b431u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b440u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b454u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b45eu, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b472u, {R(EBP), 0, 0}},  // summon_effect_process
    {0x0041b477u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b481u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b483u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b48du, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b492u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b497u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b49cu, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b4beu, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b4d9u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b4deu, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b4f2u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b4fcu, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b510u, {R(EBP), 0, 0}},  // recoloured_victim_reaction
    {0x0041b515u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect
    {0x0041b521u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect
    {0x0041b526u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect_flipped
    {0x0041b52bu, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect_flipped
    {0x0041b530u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect_flipped
    {0x0041b53cu, {R(EBP), R(ESI) | R(EDI), 0}},  // move_kind_effect_flipped
    {0x0041b541u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b546u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b550u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b55au, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b564u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b578u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b590u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b592u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b59cu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5b3u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5b8u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5c2u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5c7u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5dau, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5e4u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5f5u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b5fau, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b604u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b606u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b610u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b61fu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b629u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b635u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b64cu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b656u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b66au, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b670u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b67au, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b67fu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b681u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b686u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b68cu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b696u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b698u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6a2u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6a8u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6b7u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6cdu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6d2u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6d8u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6e2u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6eau, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b6f2u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b701u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b706u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b712u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b71cu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b728u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b732u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b73du, {R(EBP), R(ESI) | R(EDI), 0}},  // kind_effect_body
    {0x0041b743u, {0, R(EBX) | R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // opponent_threat_check
    {0x0041b748u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b750u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b758u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b760u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b765u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b767u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b772u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b780u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b785u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b787u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // opponent_threat_check
    {0x0041b789u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // extra_object_step
    {0x0041b798u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // extra_object_step
    {0x0041b7a0u, {R(EBP), 0, 0}},  // kind8_projectile_process
    {0x0041b85du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b867u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b87eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b89du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b8a2u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b8a7u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // spawn_kind_effect
    {0x0041b8a8u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8adu, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8b2u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8b4u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8b9u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8c8u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8e1u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8f9u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b8fbu, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b905u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b921u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b938u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b957u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b963u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b968u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b96du, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b972u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b981u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b990u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b995u, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b9abu, {R(EBP), R(ESI) | R(EDI), 0}},  // move_launch_linked_projectile
    {0x0041b9b6u, {R(EAX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // handover_to_new_process
    {0x0041b9dbu, {R(EBP), 0, 0}},  // linked_projectile_process
    {0x0041bb17u, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // chain_set_flags
    {0x0041bb19u, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // chain_set_flags
    {0x0041bb24u, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EBX), 0}},  // chain_set_flags
    {0x0041bb25u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // opponent_take_projectile
    {0x0041bb33u, {R(EBP), 0, 0}},  // projectile_process_201d
    {0x0041bbfeu, {R(EBP), 0, 0}},  // projectile_backcheck_process
    {0x0041bc7fu, {R(EBP), 0, 0}},  // projectile_trail_process
    {0x0041bd67u, {R(EBP), 0, 0}},  // trail_fade_process
    {0x0041bd85u, {R(EBP), 0, 0}},  // projectile_triple_window_process
    {0x0041be6eu, {R(EBP), 0, 0}},  // impact_recolour_kind3
    {0x0041bec3u, {R(EBP), 0, 0}},  // impact_follow_opponent
    {0x0041bf3cu, {R(EBP), 0, 0}},  // impact_at_opponent
    {0x0041bf8du, {R(EBP), 0, 0}},  // projectile_double_window_process
    {0x0041c04fu, {R(EDI), R(EBP) | R(ESI), 0}},  // attack_window; EDI kept: script_step, the attack test (which saves EDI around its look at the opponent) and the sleeps never change EDI
    {0x0041c054u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c05eu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c063u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c065u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c06fu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c077u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c07du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // attack_window
    {0x0041c08du, {R(EBP), 0, 0}},  // projectile_follow_impact_process
    {0x0041c10au, {R(EBP), 0, 0}},  // projectile_scripted_process
    {0x0041c1d2u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // effect_delete_and_exit
    {0x0041c1d7u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // effect_delete_and_exit
    {0x0041c1eau, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // set_x_speed_facing
    {0x0041c1f2u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // set_x_speed_facing
    {0x0041c1f4u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // set_x_speed_facing
    {0x0041c1f8u, {0, R(EBP), 0}},  // move_leap_at_opponent
    {0x0041c3d9u, {R(EBP), 0, 0}},  // move_close_strike
    {0x0041c492u, {R(EBP), 0, 0}},  // fighter_action_010d
    {0x0041c58eu, {R(EBP), 0, 0}},  // dash_afterimage_process
    {0x0041c699u, {R(EBP), 0, 0}},  // move_charge_launch
    {0x0041c75cu, {R(EBP), 0, STUB_CF}},  // finishing_move_select
    {0x0041c766u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c76cu, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c776u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c77cu, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c785u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c791u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c79au, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7a1u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7abu, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7adu, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7b2u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7b7u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7d0u, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7dfu, {R(EBP), 0, 0}},  // finishing_move_select
    {0x0041c7e4u, {R(EBP), 0, STUB_CF}},  // finishing_move_effect
    {0x0041c7fdu, {R(EBP), 0, STUB_CF}},  // finishing_move_effect
    {0x0041c811u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c820u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c839u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c843u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c87au, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c881u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c890u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c8a5u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c8aau, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c8beu, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c8c3u, {R(EBP), 0, 0}},  // finishing_move_effect
    {0x0041c8c8u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c8e1u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c8f5u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c90eu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c913u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c91du, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c927u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c92cu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c93bu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c94fu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c959u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c97eu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c99cu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9a6u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9bau, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9c4u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9d8u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9ddu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9f9u, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041c9feu, {R(EBP), 0, 0}},  // finishing_move_scripted
    {0x0041ca03u, {R(ESI), R(EBP) | R(EDI), 0}},  // finishing_move_end_sound; ESI kept: it writes only ECX, and sound_request_cl keeps every register
    {0x0041ca0du, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // finishing_move_end_sound
    {0x0041ca15u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca1fu, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca24u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca3du, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca42u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca47u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca53u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca58u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca62u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca67u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca71u, {R(EBP), 0, 0}},  // scripted_victim_tremble
    {0x0041ca73u, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041ca7du, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041ca82u, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041ca91u, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041ca9du, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041caa9u, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041cab8u, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041cacfu, {R(EBP), 0, 0}},  // scripted_victim_finish
    {0x0041cb18u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap_walk_in
    {0x0041cb31u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb42u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb4cu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb5bu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb65u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb92u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cb9cu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cba1u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cba7u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cbb8u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cbd3u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cbddu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cbe7u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cbf6u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc0au, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc14u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc19u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc28u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc32u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc4bu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc55u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc5au, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc61u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc66u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc6bu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc70u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc84u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc89u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc8eu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041cc93u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041ccaeu, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_leap
    {0x0041ccb3u, {R(EBP), R(ESI) | R(EDI), 0}},  // finishing_move_spawn_walk_in
    {0x0041ccccu, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cce0u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ccf9u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd08u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd1cu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd2bu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd30u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd3au, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd44u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd4eu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd58u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd74u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd8au, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd94u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd99u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cd9eu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cdbau, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cdceu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cdddu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041cdebu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce01u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce0du, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce19u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce25u, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce2fu, {R(EBP), R(ESI) | R(EDI), 0}},  // enter_41b336_with_1
    {0x0041ce31u, {R(EBP), R(ESI) | R(EDI), 0}},  // step_aux_chain_sleep_10
    {0x0041ce3du, {R(EBP), R(ESI) | R(EDI), 0}},  // step_aux_chain_sleep_10
    {0x0041ce48u, {R(EBP), R(ESI) | R(EDI), 0}},  // step_aux_chain_sleep_10
    {0x0041ce4eu, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce5eu, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce64u, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce69u, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce73u, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce78u, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce96u, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041ce9bu, {R(EBP), R(ESI) | R(EDI), 0}},  // effect_chain_process
    {0x0041cea0u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cea5u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041ceafu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041ceb7u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cebcu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cecbu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041ced0u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cedau, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cee1u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cef0u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cefau, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf0eu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf1fu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf27u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf31u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf40u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf4fu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf63u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf72u, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf8bu, {R(EBP), R(ESI) | R(EDI), 0}},  // victim_tremble_and_fall
    {0x0041cf90u, {R(EBP), R(ESI) | R(EDI), 0}},  // chain_shift_sleep_4
    {0x0041cf97u, {R(EBP), R(ESI) | R(EDI), 0}},  // chain_shift_sleep_4
    {0x0041cfa1u, {R(EBP), R(ESI) | R(EDI), 0}},  // chain_shift_sleep_4
    {0x0041cfa7u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041cfbcu, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041cfc6u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041cfd0u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041cfd5u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d016u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d020u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d03bu, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d045u, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d04cu, {R(EBP), R(ESI) | R(EDI), 0}},  // falling_object_process
    {0x0041d051u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d056u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d05bu, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d060u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d068u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d072u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d07cu, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d081u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d086u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d08eu, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d090u, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d09au, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0a9u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0b3u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0bdu, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0c2u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0c7u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0cfu, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0d4u, {R(EBP), R(ESI) | R(EDI), 0}},  // walk_to_opponent_distance
    {0x0041d0dau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d0e6u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d0ebu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d0f0u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d0f5u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d105u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309_then_idle
    {0x0041d10au, {0, R(EBP) | R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d10fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d11fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d129u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d13eu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d14du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d163u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d168u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d172u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d17cu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d181u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d190u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1a8u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1b8u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1bau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1bfu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1c9u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1cbu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1d0u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1d6u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1deu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1eau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1efu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1f4u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d1feu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d20du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d221u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d226u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d235u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d23au, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_0309
    {0x0041d240u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind2_chain_process
    {0x0041d24fu, {R(EBP), R(ESI) | R(EDI), 0}},  // kind2_chain_process
    {0x0041d263u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind2_chain_process
    {0x0041d268u, {R(EBP), R(ESI) | R(EDI), 0}},  // kind2_chain_process
    {0x0041d26du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d272u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d282u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d292u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2a1u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2bau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2ceu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2d3u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2f4u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d2feu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d308u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d312u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d317u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d319u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d321u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d326u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d32bu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d33bu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d345u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d356u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d371u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d372u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d38fu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d399u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3a6u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3aeu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3b3u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3beu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3c6u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3d0u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3dau, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3efu, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d3f9u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d426u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_action_script_2b
    {0x0041d42bu, {R(EBP), R(ESI) | R(EDI), 0}},  // script_seek_last
    {0x0041d440u, {R(EBP), R(ESI) | R(EDI), 0}},  // script_seek_last
    {0x0041d448u, {R(EBP), R(ESI) | R(EDI), 0}},  // voice_alternate_116_73
    {0x0041d45eu, {R(EBP), R(ESI) | R(EDI), 0}},  // voice_alternate_116_73
    {0x0041d463u, {R(EBP), R(ESI) | R(EDI), 0}},  // voice_alternate_116_73
    {0x0041d468u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_stop_and_face; ESI and EDI kept: its steps never write them (the flip and fighter_draw_in_front save EDI), and it goes on through [EDI+1Ch] and [ESI+54h] after its calls
    {0x0041d46du, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_stop_and_face
    {0x0041d472u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_stop_and_face
    {0x0041d477u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_stop_and_face
    {0x0041d482u, {R(EBP), R(ESI) | R(EDI), 0}},  // fighter_stop_and_face
    {0x0041d48cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), STUB_ZF}},  // read_player_buttons; its steps write only EDX, the mask in EAX is only read
    {0x0041d49fu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), STUB_ZF}},  // read_player_buttons
    {0x0041d4a2u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), STUB_ZF}},  // read_player_buttons
    {0x0041d4a8u, {0, 0, 0}},  // frame_step
    {0x0041d4b4u, {0, R(ESP), 0}},  // frame_step
    {0x0041d4c1u, {0, R(ESP), 0}},  // frame_step
    {0x0041d4cbu, {0, R(ESP), 0}},  // frame_step
    {0x0041d4d2u, {0, R(ESP), 0}},  // frame_step
    {0x0041d4d9u, {0, R(ESP), 0}},  // frame_step
    {0x0041d4efu, {0, R(ESP), 0}},  // frame_step
    {0x0041d4f4u, {0, R(ESP), 0}},  // frame_step
    {0x0041d4f9u, {0, R(ESP), 0}},  // frame_step
    {0x0041d542u, {0, R(ESP), 0}},  // frame_step
    {0x0041d547u, {0, R(ESP), 0}},  // frame_step
    {0x0041d54cu, {0, R(ESP), 0}},  // frame_step
    {0x0041d551u, {0, R(ESP), 0}},  // frame_step
    {0x0041d576u, {0, R(EAX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), STUB_CF}},  // process_sleep
    {0x0041d577u, {R(EBP) | R(EDI), R(EAX) | R(EDX) | R(ESI), STUB_CF}},  // process_sleep
    {0x0041d59fu, {0, 0, 0}},  // scheduler_next
    {0x0041d5a5u, {0, R(ESP) | R(EBP), 0}},  // scheduler_next
    {0x0041d5abu, {R(ECX) | R(EBX) | R(ESI), 0, 0}},  // process_resume; EBP, EDX and EDI are loaded from the record before the jump
    {0x0041d5cfu, {0, R(ESP) | R(EBP), 0}},  // scheduler_next
    {0x0041d5d0u, {R(ECX), 0, 0}},  // process_exit
    {0x0041d5d5u, {0, R(ESP) | R(EBP), 0}},  // process_exit
    {0x0041d5ddu, {0, R(ESP) | R(EBP), 0}},  // process_exit
    {0x0041d5f2u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(EDI), R(ESI), 0}},  // process_pool_init
    {0x0041d60fu, {R(EBP), R(ESP), 0}},  // process_pool_init
    {0x0041d61bu, {R(EBP), R(ESP), 0}},  // process_pool_init
    {0x0041d626u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_kill; ESI kept: its steps only compare ESI
    {0x0041d62au, {0, R(ESP) | R(EBP), 0}},  // process_kill
    {0x0041d631u, {0, R(ESP) | R(EBP), 0}},  // process_kill
    {0x0041d639u, {0, R(ESP) | R(EBP), 0}},  // process_kill
    {0x0041d64cu, {0, R(ESP) | R(EBP), 0}},  // process_kill
    {0x0041d64du, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX), STUB_CF | STUB_ZF}},  // process_create; EBP, ESI and EDI named as preserved: EBP is pushed around the new record's stack pointer
    {0x0041d657u, {0, R(ESP) | R(EBP), STUB_CF | STUB_ZF}},  // process_create
    {0x0041d6a1u, {0, R(ESP) | R(EBP), STUB_CF | STUB_ZF}},  // process_create
    {0x0041d6a3u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // process_kill_matching
    {0x0041d6aeu, {0, R(ESP) | R(EBP), 0}},  // process_kill_matching
    {0x0041d6b6u, {0, R(ESP) | R(EBP), 0}},  // process_kill_matching
    {0x0041d6c0u, {0, R(ESP) | R(EBP), 0}},  // process_kill_matching
    {0x0041d6c4u, {0, R(ESP) | R(EBP), 0}},  // process_kill_matching
    {0x0041d6dau, {0, R(ESP) | R(EBP), 0}},  // process_kill_matching
    {0x0041d6dfu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // process_find; ESI kept: its steps only compare ESI
    {0x0041d6e8u, {R(EBP), R(ESP), STUB_ZF}},  // process_find
    {0x0041d6eeu, {R(EBP), R(ESP), STUB_ZF}},  // process_find
    {0x0041d6f8u, {R(EBP), R(ESP), STUB_ZF}},  // process_find
    {0x0041d6fcu, {R(EBP), R(ESP), STUB_ZF}},  // process_find
    {0x0041d704u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // palette_queue_rewind
    {0x0041d714u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // palette_queue_add
    {0x0041d730u, {R(EBP), R(EAX), 0}},  // palette_queue_add
    {0x0041d735u, {R(EBP), R(EAX), 0}},  // palette_queue_add
    {0x0041d73du, {0, 0, 0}},  // vblank_colour_service
    {0x0041d748u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d756u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d75au, {0, 0, 0}},  // vblank_colour_service
    {0x0041d75fu, {0, 0, 0}},  // vblank_colour_service
    {0x0041d76au, {0, 0, 0}},  // vblank_colour_service
    {0x0041d785u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d791u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7a3u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7b1u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7cau, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7d1u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7dcu, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7deu, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7ecu, {0, 0, 0}},  // vblank_colour_service
    {0x0041d7f8u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d803u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d80bu, {0, 0, 0}},  // vblank_colour_service
    {0x0041d810u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d814u, {0, 0, 0}},  // vblank_colour_service
    {0x0041d825u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // object_release_palette
    {0x0041d82fu, {R(EAX) | R(EBP), 0, 0}},  // object_release_palette
    {0x0041d831u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // palette_find_slot; EBX pushed and popped
    {0x0041d834u, {R(EBP), R(EAX) | R(EBX), STUB_ZF}},  // palette_find_slot
    {0x0041d83du, {R(EBP), R(EAX) | R(EBX), STUB_ZF}},  // palette_find_slot
    {0x0041d843u, {R(EBP), R(EAX) | R(EBX), STUB_ZF}},  // palette_find_slot
    {0x0041d847u, {R(EBP), R(EAX) | R(EBX), STUB_ZF}},  // palette_find_slot
    {0x0041d84cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // palette_queue_reset
    {0x0041d854u, {R(EAX) | R(EBP), 0, 0}},  // palette_queue_reset
    {0x0041d866u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d86bu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d878u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d87eu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d885u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d891u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8a8u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8acu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8cdu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8deu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8e4u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8f0u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d8fcu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d917u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d91bu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d91cu, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d926u, {R(EBP), R(EAX), STUB_ZF}},  // palette_acquire
    {0x0041d92au, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // palette_release
    {0x0041d934u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // palette_release
    {0x0041d93fu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // palette_release
    {0x0041d959u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // palette_free_by_address
    {0x0041d95fu, {R(EBP), R(EAX), 0}},  // palette_free_by_address
    {0x0041d968u, {R(EBP), R(EAX), 0}},  // palette_free_by_address
    {0x0041d96bu, {R(EBP), R(EAX), 0}},  // palette_free_by_address
    {0x0041d96fu, {R(EBP), R(EAX), 0}},  // palette_free_by_address
    {0x0041d980u, {R(EBP), R(EAX), 0}},  // palette_free_by_address
    {0x0041d984u, {R(EBP) | R(ESI) | R(EDI), R(EDX) | R(EBX), 0}},  // replace_opponent_helpers
    {0x0041d993u, {R(EBP), 0, 0}},  // replace_opponent_helpers
    {0x0041d998u, {R(EBP), 0, 0}},  // replace_opponent_helpers
    {0x0041d99du, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // restart_opponent_process; EAX = the opponent's record [ESI+30h], which process_restart leaves; the grab (unit 19) stores into it afterwards
    {0x0041d9adu, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9b2u, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9c1u, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9cdu, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9dcu, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9e9u, {R(EBP), 0, 0}},  // reaction_script_79_bounce
    {0x0041d9eeu, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041d9f8u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da07u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da22u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da39u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da49u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da4eu, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da87u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041da96u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dab2u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dab4u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dab8u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dabau, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dabeu, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041dac0u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041daedu, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041db17u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041db41u, {R(EBP), 0, 0}},  // bouncing_object_process
    {0x0041db46u, {R(EBP), R(ESI) | R(EDI), 0}},  // bounce_once; EDI pushed and popped, ESI restored by its sleeps; bouncing_object_process reads both for the next bounce
    {0x0041db5bu, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041db6au, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041db6fu, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041db79u, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041db8fu, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041db99u, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041dbbdu, {R(EBP), R(EAX), 0}},  // bounce_once
    {0x0041dd0eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_action_0503
    {0x0041dd18u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd20u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd2fu, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd34u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd39u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd3fu, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd45u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd4au, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd50u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_action_0503
    {0x0041dd58u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd5fu, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd69u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd7au, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd7fu, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd84u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd89u, {R(EBP), 0, 0}},  // fighter_action_0503
    {0x0041dd93u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // player_words_58_push
    {0x0041dd98u, {R(EBP), 0, 0}},  // player_words_58_push
    {0x0041ddb5u, {R(EBP), 0, 0}},  // player_words_58_push
    {0x0041ddb6u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // player_words_58; EDI kept: its steps write only EAX
    {0x0041ddc3u, {R(EBP), R(EAX), 0}},  // player_words_58
    {0x0041ddc8u, {R(EBP), R(EAX), 0}},  // player_words_58
    {0x0041ddc9u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // fighter_check_edge_throw; EDI kept: it returns only from the ground, after fighter_is_airborne, which keeps EDI; the throw path never returns
    {0x0041ddceu, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddd0u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddd6u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddd8u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddddu, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041dde6u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddefu, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041ddf8u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de02u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de07u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de11u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de20u, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de4du, {R(EBP), 0, 0}},  // fighter_check_edge_throw
    {0x0041de52u, {R(EBP), 0, 0}},  // action_sound_111_115
    {0x0041de5du, {R(EBP), 0, 0}},  // action_sound_111_115
    {0x0041de64u, {R(EBP), 0, 0}},  // action_sound_111_115
    {0x0041de6eu, {R(EBP), 0, 0}},  // action_sound_111_115
    {0x0041de6fu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041de77u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041de81u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041de8fu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041de9fu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041dea4u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041dea9u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041dec4u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041dec9u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041ded3u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041deddu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041dee7u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041deecu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df41u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df4bu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df52u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df70u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df79u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df7fu, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df80u, {R(EBP), 0, 0}},  // reaction_take_projectile
    {0x0041df8au, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // reaction_take_projectile; EAX = 0 and EBX = 2 for move_chain_pair_sleep_2; ESI kept: from this entry it writes only EAX, EBX and its EBP stack entry before the jump, and the pair move goes on in the same process
    {0x0041df9du, {R(EBP), 0, 0}},  // link_bob_loop
    {0x0041dfccu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // move_chain_pair_sleep_2; ESI kept: the sleep that ends it gives the process back, and link_bob_loop sleeps and drops the extra object of that process after it
    {0x0041dfeeu, {R(EBP), 0, 0}},  // link_owner_reaction
    {0x0041e095u, {R(EBP), 0, 0}},  // plain_hit_stagger
    {0x0041e0b3u, {R(EBP), 0, 0}},  // link_flash_process
    {0x0041e12du, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // set_image_sleep_4; EDI kept: object_set_image keeps it and the sleep restores it; ESI kept: the sleep gives the process back, and link_flash_process ends that process after it
    {0x0041e142u, {R(EBP) | R(EDI), 0, 0}},  // link_retreat
    {0x0041e17au, {R(EBP), 0, 0}},  // link_follow_distance
    {0x0041e206u, {R(EBP), 0, 0}},  // link_pull_in
    {0x0041e29cu, {R(EBP), 0, 0}},  // shiver_hold_reaction
    {0x0041e3adu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // move_chain_x_sleep_2; ESI and EDI kept: the process and its fighter object, which object_chain_move keeps and the sleep gives back; shiver_hold_reaction goes on with both after it
    {0x0041e3c4u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // kind_palette_511558
    {0x0041e3d3u, {R(EBP), 0, 0}},  // hold_rebound_process
    {0x0041e428u, {R(EBP), 0, 0}},  // knockdown_reaction_5
    {0x0041e4aau, {R(EBP), 0, 0}},  // knockdown_reaction_15
    {0x0041e527u, {R(EBP), 0, 0}},  // knockdown_landing_tail
    {0x0041e568u, {R(EBP), 0, 0}},  // knockdown_reaction_long_pause
    {0x0041e5ecu, {R(EBP), 0, 0}},  // knockdown_reaction_high
    {0x0041e6a8u, {R(EBP), 0, 0}},  // knockdown_reaction_far
    {0x0041e765u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // fighter_end_pose_and_wait
    {0x0041e7e6u, {R(EBP), 0, 0}},  // hit_reaction_script_46
    {0x0041e81du, {R(EBP), 0, 0}},  // hit_reaction_script_46_body
    {0x0041e868u, {R(EBP), 0, 0}},  // hit_reaction_stagger_1
    {0x0041e890u, {R(EBP), 0, 0}},  // guard_reaction_shake
    {0x0041e8e0u, {R(EBP), 0, 0}},  // guard_reaction_kind_sound
    {0x0041e8fcu, {R(EBP), R(ESP) | R(ESI) | R(EDI), STUB_CF}},  // sound_effect_opponent_kind_b
    {0x0041e90eu, {R(EBP), 0, 0}},  // guard_reaction_push
    {0x0041e91fu, {R(EBP), 0, 0}},  // guard_reaction
    {0x0041e939u, {R(EBP), 0, 0}},  // guard_decide
    {0x0041e95du, {R(EBP), 0, 0}},  // guard_standing
    {0x0041e9d1u, {R(EBP), 0, 0}},  // guard_reaction_crouch
    {0x0041ea2fu, {R(EBP), 0, 0}},  // guard_crouching
    {0x0041ea98u, {R(EBP), 0, 0}},  // block_return_pose
    {0x0041eb11u, {R(EBP), R(ESP) | R(ESI), 0}},  // sleep_8_then_idle
    {0x0041eb20u, {R(EBP), 0, 0}},  // hit_reaction_script_48
    {0x0041eb9du, {R(EBP), 0, 0}},  // thrown_landing_reaction
    {0x0041ec50u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // fighter_reaction_5115e4
    {0x0041ec5cu, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // fighter_reaction_511608
    {0x0041ec66u, {R(EBP), R(ESP), 0}},  // fighter_recovery_dispatch
    {0x0041ecc5u, {R(EBP), R(ESP) | R(ESI), 0}},  // fighter_resume_after_reaction
    {0x0041ecdbu, {R(EBP), R(ESP) | R(ESI), 0}},  // sleep_1_then_idle
    {0x0041eceau, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // run_script_32_then_idle
    {0x0041ecf6u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // run_script_49_then_idle
    {0x0041ed29u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // flash_run_script_32_then_idle
    {0x0041ed35u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // flash_run_script_49_then_idle
    {0x0041ed9au, {R(EBP), 0, 0}},  // hit_reaction_debris_burst
    {0x0041edefu, {R(EBP), 0, 0}},  // spawn_debris_burst
    {0x0041ee81u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // kind_call_51162c
    {0x0041ee92u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // kind_hook_none
    {0x0041ee93u, {R(EBP), R(EAX) | R(EDX) | R(EBX) | R(ESP) | R(ESI) | R(EDI), 0}},  // kind_hook_50d63c
    {0x0041eea6u, {R(EBP), R(EAX) | R(EDX) | R(EBX) | R(ESP) | R(ESI) | R(EDI), 0}},  // kind_hook_50bd6a
    {0x0041eeb9u, {R(EBP), 0, 0}},  // hit_reaction_script_51_counted
    {0x0041ef07u, {R(EBP), 0, 0}},  // hit_reaction_script_52_counted
    {0x0041ef57u, {R(EBP), 0, 0}},  // hit_streak_tail
    {0x0041efb0u, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // check_near_screen_edge
    {0x0041effbu, {R(EBP), 0, 0}},  // launch_reaction
    {0x0041f007u, {R(EBP), 0, 0}},  // launch_reaction_2
    {0x0041f030u, {R(EBP), 0, 0}},  // launch_reaction_body
    {0x0041f0e6u, {R(EBP), 0, 0}},  // sinking_finish
    {0x0041f1e3u, {R(EBP), 0, 0}},  // sinking_fall_tick
    {0x0041f248u, {R(EBP), 0, 0}},  // hit_reaction_5_air_check
    {0x0041f294u, {R(EBP), 0, 0}},  // hit_reaction_shake_air_check
    {0x0041f2d6u, {R(EBP), 0, 0}},  // hit_reaction_script_53_watch
    {0x0041f36fu, {R(EBP), 0, 0}},  // hit_reaction_8_air_check
    {0x0041f39du, {R(EBP), R(ESP) | R(ESI) | R(EDI), 0}},  // sound_effect_opponent_kind_a
    {0x0041f3afu, {R(EBP), 0, 0}},  // hit_reaction_debris_0
    {0x0041f3d6u, {R(EBP), 0, 0}},  // hit_reaction_debris_16
    {0x0041f3e2u, {R(EBP), 0, 0}},  // hit_reaction_debris_13
    {0x0041f40au, {R(EBP), 0, 0}},  // debris_tail
    {0x0041f469u, {R(EBP), 0, 0}},  // hit_reaction_0_fall
    {0x0041f48eu, {R(EBP), 0, 0}},  // hit_reaction_12_by_action
    {0x0041f518u, {R(EBP), 0, 0}},  // hit_reaction_script_55_counted
    {0x0041f59cu, {R(EBP), 0, 0}},  // hit_reaction_11_script_51
    {0x0041f5c9u, {R(EBP), 0, 0}},  // script_51_then_idle
    {0x0041f5f6u, {R(EBP), 0, 0}},  // hit_reaction_debris_11
    {0x0041f67du, {R(EBP), 0, 0}},  // hit_reaction_7_script_51
    {0x0041f6b9u, {R(EBP), 0, 0}},  // knockdown_reaction_17
    {0x0041f779u, {R(EBP), 0, 0}},  // knockdown_reaction_7
    {0x0041f80fu, {R(EBP), 0, 0}},  // edge_throw_victim
    {0x0041f81bu, {R(EBP), 0, 0}},  // edge_throw_victim
    {0x0041f822u, {R(EBP), 0, 0}},  // hit_reaction_11_stagger
    {0x0041f859u, {R(EBP), 0, 0}},  // select_anim_35_and_run
    {0x0041f8c1u, {R(EBP), 0, 0}},  // knockdown_reaction_9
    {0x0041f8eeu, {R(EBP), 0, 0}},  // knockdown_fall
    {0x0041f8f8u, {R(EBP), 0, 0}},  // knockdown_fall
    {0x0041f934u, {R(EBP), 0, 0}},  // knockdown_fall_landing
    {0x0041f972u, {R(EBP), 0, 0}},  // hold_restart_opponent
    {0x0041f97cu, {R(EBP), 0, 0}},  // held_by_opponent
    {0x0041f9f5u, {R(EBP), 0, 0}},  // hold_release_recover
    {0x0041fa88u, {R(EBP), 0, 0}},  // shake_process_6_8
    {0x0041fa9cu, {R(EBP), 0, 0}},  // shake_process
    {0x0041fac9u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // start_shake_process
    {0x0041fb06u, {R(EBP), 0, 0}},  // delayed_sound_process
    {0x0041fb42u, {R(EBP), 0, 0}},  // delayed_sound_process_b
    {0x0041fb70u, {0, 0, 0}},  // draw_rows_mirrored_solid
    {0x0041fbecu, {0, 0, 0}},  // draw_rows_mirrored_solid_clipped
    {0x0041fed8u, {0, 0, 0}},  // draw_rows_mirrored_solid_quarter
    {0x0041ffc8u, {0, 0, 0}},  // draw_rows_mirrored_solid_quarter_clipped
    {0x00420398u, {0, 0, 0}},  // draw_rows_mirrored
    {0x0042041cu, {0, 0, 0}},  // draw_rows_mirrored_clipped
    {0x0042071au, {R(EBP), 0, 0}},  // draw_rows_mirrored_clipped
    {0x00420720u, {0, 0, 0}},  // draw_rows_mirrored_clipped
    {0x0042073cu, {0, 0, 0}},  // draw_rows_mirrored_clipped
    {0x00420770u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_1
    {0x0042077cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_2
    {0x00420790u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_3
    {0x004207a8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_4
    {0x004207c4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_5
    {0x004207e8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_6
    {0x00420810u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_7
    {0x0042083cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_8
    {0x0042086cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_9
    {0x004208a4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_10
    {0x004208e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_11
    {0x00420920u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_12
    {0x00420964u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_13
    {0x004209b0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_14
    {0x00420a00u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_15
    {0x00420a54u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_16
    {0x00420aacu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_17
    {0x00420b0cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_18
    {0x00420b70u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_19
    {0x00420bd8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_20
    {0x00420c44u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_21
    {0x00420cb8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_22
    {0x00420d30u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_23
    {0x00420dacu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_24
    {0x00420e2cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_25
    {0x00420eb4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_26
    {0x00420f40u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_27
    {0x00420fd0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_28
    {0x00421064u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_29
    {0x00421100u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_30
    {0x004211a0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_31
    {0x00421244u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_32
    {0x004212ecu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_33
    {0x0042139cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_34
    {0x00421450u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_35
    {0x00421508u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_36
    {0x004215c4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_37
    {0x00421688u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_38
    {0x00421750u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_39
    {0x0042181cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_40
    {0x004218ecu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_41
    {0x004219c4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_42
    {0x00421aa0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_43
    {0x00421b80u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_44
    {0x00421c64u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_45
    {0x00421d50u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_46
    {0x00421e40u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_47
    {0x00421f34u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_48
    {0x0042202cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_49
    {0x0042212cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_50
    {0x00422230u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_51
    {0x00422338u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_52; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422444u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_53; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422558u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_54; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422670u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_55; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x0042278cu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_56; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x004228acu, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_57; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x004229d4u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_58; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422b00u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_59; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422c30u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_60; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422d64u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_61; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422ea0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_62; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00422fe0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_63; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x00423124u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(EDX) | R(ESI) | R(EDI), 0}},  // mirrored_copy_run_64; ESI advanced past the run's source dwords, EDI past the bytes it stored and EDX the last sum: the driver's row loop goes on with them
    {0x0042326cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_1; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423270u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_2; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423278u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_3; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423284u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_4; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042328cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_5; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423298u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_6; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232a4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_7; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232b4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_8; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232c0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_9; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232d0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_10; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232e0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_11; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004232f4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_12; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423304u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_13; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423314u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_14; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423328u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_15; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042333cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_16; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042334cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_17; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423360u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_18; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423374u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_19; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042338cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_20; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004233a0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_21; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004233b8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_22; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004233d0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_23; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004233ecu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_24; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423404u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_25; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423420u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_26; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042343cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_27; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042345cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_28; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423478u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_29; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423494u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_30; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004234b4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_31; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004234d4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_32; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004234f0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_33; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423510u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_34; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423530u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_35; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423554u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_36; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423574u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_37; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423598u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_38; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004235bcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_39; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004235e4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_40; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423608u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_41; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423630u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_42; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423658u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_43; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423684u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_44; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004236acu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_45; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004236d4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_46; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423700u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_47; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042372cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_48; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423754u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_49; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423780u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_50; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004237acu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_51; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004237dcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_52; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423808u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_53; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423838u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_54; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423868u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_55; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042389cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_56; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004238ccu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_57; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423900u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_58; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423934u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_59; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042396cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_60; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004239a0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_61; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004239d4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_62; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423a0cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_63; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423a44u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // mirrored_fill_run_64; EDI moved below the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00423a7cu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423a90u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423a96u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423a9au, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423aabu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423aafu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423ab7u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423abcu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423ac5u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423acdu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423ad4u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423ae1u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423ae5u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423aedu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423af4u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423afeu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b0au, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b10u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b14u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b22u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b2du, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b34u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b3bu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b46u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b4cu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b56u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b61u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height
    {0x00423b68u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423b89u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423b95u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423b9bu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423b9fu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423badu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bb8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bbcu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bc3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bceu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bd4u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bdeu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423be9u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bf0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423bfcu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c0cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c14u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c1eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c24u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c28u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c2cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c36u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c44u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c50u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c54u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c5bu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c5du, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c65u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c71u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c78u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c82u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c84u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c8fu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c93u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423c9bu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ca0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cb1u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cb7u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cbbu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cccu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cd0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cd8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cdcu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ce5u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cedu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423cf4u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d01u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d05u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d0du, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d14u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d1eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d2eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d34u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d38u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d46u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d51u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d58u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d5fu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d6au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d70u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d7au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d85u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d8cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d95u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d9bu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423d9fu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423da3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423daau, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423dbfu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423dc4u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423dcbu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423dd7u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ddcu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423de6u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423dedu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423df3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423df8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e00u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e16u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e22u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e28u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e2eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e3au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e40u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e48u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e52u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e5au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e60u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e66u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e6au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e7au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e82u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e88u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e91u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423e99u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ea0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423eacu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423eb4u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423eb8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ec2u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ed2u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ed8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423edcu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423eeau, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423ef5u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423efcu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f03u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f0eu, {R(EBP), 0, 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f14u, {0, R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f1eu, {0, R(EBP), 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f29u, {R(EBP), 0, 0}},  // draw_one_colour_quarter_height_clipped
    {0x00423f30u, {R(EBP), R(ESP), 0}},  // sprite_driver_exit
    {0x00423f34u, {0, R(ECX) | R(EBX) | R(ESP) | R(EBP) | R(ESI) | R(EDI), 0}},  // draw_rle_sprite
    {0x00423f48u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f4eu, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f52u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f59u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f5du, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f65u, {R(EBP), 0, 0}},  // draw_rle_sprite
    {0x00423f6cu, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f75u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423f7du, {R(EBP), 0, 0}},  // draw_rle_sprite
    {0x00423f84u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423fa2u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423fa6u, {0, R(EBP), 0}},  // draw_rle_sprite
    {0x00423faeu, {R(EBP), 0, 0}},  // draw_rle_sprite
    {0x00423fb4u, {0, R(ECX) | R(EBX) | R(ESP) | R(EBP) | R(ESI) | R(EDI), 0}},  // draw_rle_sprite_clipped
    {0x00423fcbu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00423fd7u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00423fddu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00423fe1u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00423fefu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00423ffau, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424000u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424007u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424012u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424018u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424022u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042402du, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424034u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424040u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424050u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424058u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424062u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424068u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042406cu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424074u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424085u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424099u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240a1u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x004240a8u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240afu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240b1u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240b9u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240c1u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x004240c8u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240d2u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240d4u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240f4u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004240f8u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424104u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424108u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424119u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042411fu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424123u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042412au, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042412eu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042413au, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424140u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424149u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424155u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x0042415cu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042417au, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042417eu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042418au, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424190u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424199u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042419fu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241a3u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241a7u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241afu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241bau, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241bcu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241c7u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241d3u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241d8u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004241e6u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424208u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424213u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424218u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424224u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042423cu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424248u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x0042424cu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424252u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042425eu, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424264u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424284u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x0042428du, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424299u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x004242a0u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242a6u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242aau, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242bau, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242c6u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x004242ccu, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242d5u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242e1u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x004242e8u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x004242f4u, {0, R(EBP), 0}},  // draw_rle_sprite_clipped
    {0x00424300u, {R(EBP), 0, 0}},  // draw_rle_sprite_clipped
    {0x00424304u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_1; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424310u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_2; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424320u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_3; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424338u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_4; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424348u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_5; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424360u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_6; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424378u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_7; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424398u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_8; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004243b0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_9; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004243d0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_10; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004243f0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_11; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424418u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_12; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424438u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_13; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424460u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_14; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424488u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_15; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004244b8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_16; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004244e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_17; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424510u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_18; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424540u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_19; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424578u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_20; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004245a8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_21; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004245e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_22; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424618u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_23; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424658u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_24; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424690u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_25; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004246d0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_26; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424710u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_27; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424758u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_28; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424798u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_29; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004247e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_30; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424828u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_31; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424878u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_32; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004248c0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_33; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424910u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_34; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424960u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_35; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004249b8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_36; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424a08u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_37; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424a60u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_38; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424ab8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_39; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424b18u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_40; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424b70u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_41; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424bd0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_42; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424c30u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_43; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424c98u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_44; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424cf8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_45; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424d60u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_46; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424dc8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_47; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424e38u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_48; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424ea0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_49; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424f10u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_50; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424f80u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_51; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00424ff8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_52; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425068u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_53; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004250e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_54; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425158u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_55; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004251d8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_56; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425250u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_57; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004252d0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_58; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425350u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_59; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004253d8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_60; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425458u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_61; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004254e0u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_62; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425568u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_63; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x004255f8u, {R(EAX) | R(ECX) | R(EBX) | R(EBP), R(ESI) | R(EDI), 0}},  // copy_run_64; ESI advanced past the run's token and padded pixel bytes and EDI past the bytes it stored, as its family's rule gives them: the driver's row loop goes on with them
    {0x00425680u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_1; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425684u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_2; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042568cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_3; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425698u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_4; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256a0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_5; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256acu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_6; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256b8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_7; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256c8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_8; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256d4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_9; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256e0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_10; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004256f0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_11; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425700u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_12; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042570cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_13; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042571cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_14; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042572cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_15; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425740u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_16; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425750u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_17; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425774u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_18; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425798u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_19; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004257c0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_20; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004257e4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_21; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042580cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_22; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425834u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_23; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425860u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_24; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425888u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_25; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004258b0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_26; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004258dcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_27; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425908u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_28; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425930u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_29; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042595cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_30; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425988u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_31; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004259b8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_32; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004259e4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_33; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425a14u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_34; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425a44u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_35; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425a78u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_36; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425aa8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_37; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425adcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_38; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425b10u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_39; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425b48u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_40; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425b7cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_41; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425bb0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_42; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425be8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_43; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425c20u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_44; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425c54u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_45; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425c8cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_46; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425cc4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_47; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425d00u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_48; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425d38u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_49; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425d74u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_50; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425db0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_51; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425df0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_52; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425e2cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_53; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425e6cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_54; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425eacu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_55; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425ef0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_56; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425f30u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_57; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425f70u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_58; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425fb4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_59; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00425ff8u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_60; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00426038u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_61; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042607cu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_62; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x004260c0u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_63; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x00426108u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EDI), 0}},  // fill_run_64; EDI moved past the bytes it stored, as its family's rule gives it: the driver's row loop goes on from there
    {0x0042614cu, {0, R(EBP), 0}},  // draw_one_colour
    {0x0042615du, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426163u, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426167u, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426178u, {0, R(EBP), 0}},  // draw_one_colour
    {0x0042617cu, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426184u, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426188u, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426191u, {0, R(EBP), 0}},  // draw_one_colour
    {0x00426199u, {0, R(EBP), 0}},  // draw_one_colour
    {0x004261a0u, {0, R(EBP), 0}},  // draw_one_colour
    {0x004261adu, {0, R(EBP), 0}},  // draw_one_colour
    {0x004261b1u, {0, R(EBP), 0}},  // draw_one_colour
    {0x004261b9u, {0, R(EBP), 0}},  // draw_one_colour
    {0x004261c0u, {0, R(EBP), 0}},  // draw_one_colour_clipped
    {0x004261d7u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004261e3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004261e9u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004261edu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004261fbu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426206u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042620cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426213u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042621eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426224u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042622eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426239u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426240u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042624cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042625cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426264u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042626eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426274u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426278u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042627cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426286u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426294u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042629cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262a0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262a7u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262a9u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262b1u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262b9u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262c0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262cau, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262ccu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262d7u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262dbu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262e3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262e8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262f9u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004262ffu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426303u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426314u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426318u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426324u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426328u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426331u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042633du, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426344u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426351u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426355u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426361u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426365u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042636eu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426374u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426378u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042637cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426383u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426398u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042639cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263a3u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263afu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263b4u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263beu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263c5u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263cbu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263d0u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263d8u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263eeu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004263fau, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426400u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426406u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426412u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426418u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426420u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042642au, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426436u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042643cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426442u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426446u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426456u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426462u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426468u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426471u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042647du, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426484u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x00426490u, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x0042649cu, {0, R(EAX) | R(EBP), 0}},  // draw_one_colour_clipped
    {0x004264a0u, {0, 0, 0}},  // fill_rectangle
    {0x004264dcu, {0, 0, 0}},  // fill_rectangle_clipped
    {0x00426508u, {0, 0, 0}},  // end_move_check
    {0x0042650du, {0, R(EAX) | R(EBX), 0}},  // kind_jump_511ee0
    {0x0042651au, {R(EBP), R(EAX), 0}},  // kind_jump_511ee0
    {0x00426521u, {0, 0, 0}},  // kind_jump_511efc
    {0x0042652eu, {R(EBP), 0, 0}},  // kind_jump_511efc
    {0x00426535u, {0, 0, 0}},  // kind_jump_511f34
    {0x00426542u, {R(EBP), 0, 0}},  // kind_jump_511f34
    {0x00426549u, {0, 0, 0}},  // kind_jump_511f18
    {0x00426556u, {R(EBP), 0, 0}},  // kind_jump_511f18
    {0x0042655bu, {R(EBP), 0, 0}},  // kind_jump_ebx
    {0x00426561u, {0, 0, 0}},  // kind_jump_511f50
    {0x0042656eu, {R(EBP), 0, 0}},  // kind_jump_511f50
    {0x00426575u, {0, 0, 0}},  // kind_jump_511f6c
    {0x00426582u, {R(EBP), 0, 0}},  // kind_jump_511f6c
    {0x00426589u, {0, 0, 0}},  // kind_jump_511fa4
    {0x00426596u, {R(EBP), 0, 0}},  // kind_jump_511fa4
    {0x004265a3u, {R(EBP), 0, 0}},  // kind_jump_511fa4
    {0x004265aau, {0, 0, 0}},  // kind_jump_511f88
    {0x004265b7u, {R(EBP), 0, 0}},  // kind_jump_511f88
    {0x004265c4u, {R(EBP), 0, 0}},  // kind_jump_511f88
    {0x004265cbu, {0, R(EAX) | R(EBX), 0}},  // kind_jump_511fc0
    {0x004265d2u, {0, 0, 0}},  // check_move_511ff8
    {0x004265e1u, {R(EBP), 0, 0}},  // check_move_511ff8
    {0x004265e3u, {R(EBP), 0, 0}},  // check_move_511ff8
    {0x004265edu, {R(EBP), 0, 0}},  // check_move_511ff8
    {0x004265f3u, {R(EBP), 0, 0}},  // check_move_511ff8
    {0x004265fdu, {0, 0, 0}},  // check_code_pair
    {0x00426611u, {R(EBP), 0, 0}},  // check_code_pair
    {0x0042661du, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426625u, {R(EBP), 0, 0}},  // check_code_pair
    {0x0042662au, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426633u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426638u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426641u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426657u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426661u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426667u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426671u, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426676u, {R(EBP), 0, 0}},  // check_code_pair
    {0x0042667fu, {R(EBP), 0, 0}},  // check_code_pair
    {0x00426684u, {R(EBP), 0, 0}},  // check_code_pair
    {0x0042668du, {R(EBP), 0, 0}},  // check_code_pair
    {0x004266a3u, {R(EBP), 0, 0}},  // check_code_pair
    {0x004266adu, {R(EBP), 0, 0}},  // check_code_pair
    {0x004266b3u, {R(EBP), 0, 0}},  // check_code_pair
    {0x004266bdu, {0, 0, 0}},  // check_move_close_512012
    {0x004266cau, {R(EBP), 0, 0}},  // check_move_close_512012
    {0x004266d9u, {R(EBP), 0, 0}},  // check_move_close_512012
    {0x004266dfu, {R(EBP), 0, 0}},  // check_move_close_512012
    {0x004266e4u, {R(EBP), 0, 0}},  // check_move_close_512012
    {0x004266edu, {R(EBP), 0, 0}},  // check_move_close_512012
    {0x004266f7u, {0, 0, 0}},  // check_move_512005
    {0x00426706u, {R(EBP), 0, 0}},  // check_move_512005
    {0x0042670cu, {R(EBP), 0, 0}},  // check_move_512005
    {0x00426716u, {R(EBP), 0, 0}},  // check_move_512005
    {0x0042671cu, {R(EBP), 0, 0}},  // check_move_512005
    {0x00426726u, {0, 0, 0}},  // check_move_by_mode
    {0x0042672fu, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x0042673eu, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x00426744u, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x00426749u, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x00426752u, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x0042675cu, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x0042676bu, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x00426771u, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x0042677bu, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x00426781u, {R(EBP), 0, 0}},  // check_move_by_mode
    {0x0042678bu, {0, 0, 0}},  // check_move_51202c
    {0x0042679au, {R(EBP), 0, 0}},  // check_move_51202c
    {0x004267a0u, {R(EBP), 0, 0}},  // check_move_51202c
    {0x004267aau, {R(EBP), 0, 0}},  // check_move_51202c
    {0x004267b0u, {R(EBP), 0, 0}},  // check_move_51202c
    {0x004267bau, {0, 0, 0}},  // check_move_51201f
    {0x004267c9u, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267cfu, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267d8u, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267dfu, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267e9u, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267efu, {R(EBP), 0, 0}},  // check_move_51201f
    {0x004267f9u, {0, 0, 0}},  // check_mode_3
    {0x00426806u, {R(EBP), 0, 0}},  // check_mode_3
    {0x00426815u, {R(EBP), 0, 0}},  // check_mode_3
    {0x0042681bu, {R(EBP), 0, 0}},  // check_mode_3
    {0x00426820u, {R(EBP), 0, 0}},  // check_mode_3
    {0x00426829u, {R(EBP), 0, 0}},  // check_mode_3
    {0x00426833u, {R(EBP), 0, 0}},  // check_move_512046
    {0x00426842u, {R(EBP), 0, 0}},  // check_move_512046
    {0x00426848u, {R(EBP), 0, 0}},  // check_move_512046
    {0x00426852u, {R(EBP), 0, 0}},  // check_move_512046
    {0x00426858u, {R(EBP), 0, 0}},  // check_move_512046
    {0x00426862u, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x0042686fu, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x0042687eu, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x00426884u, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x00426889u, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x00426892u, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x0042689bu, {R(EBP), 0, 0}},  // check_move_mode3_512060
    {0x004268a5u, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268aau, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268b3u, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268c9u, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268d3u, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268dcu, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268e6u, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268ecu, {R(EBP), 0, 0}},  // check_recent_code_2
    {0x004268f6u, {R(EBP), 0, 0}},  // check_move_512053
    {0x00426905u, {R(EBP), 0, 0}},  // check_move_512053
    {0x0042690bu, {R(EBP), 0, 0}},  // check_move_512053
    {0x00426915u, {R(EBP), 0, 0}},  // check_move_512053
    {0x0042691bu, {R(EBP), 0, 0}},  // check_move_512053
    {0x00426925u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x0042692eu, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x0042693du, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426943u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426948u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426951u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x0042695au, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426964u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426973u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426979u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426983u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426989u, {R(EBP), 0, 0}},  // check_move_by_mode_512060
    {0x00426993u, {R(EBP), 0, 0}},  // check_move_51206d_m2e0
    {0x004269a2u, {R(EBP), 0, 0}},  // check_move_51206d_m2e0
    {0x004269a8u, {R(EBP), 0, 0}},  // check_move_51206d_m2e0
    {0x004269b2u, {R(EBP), 0, 0}},  // check_move_51206d_m2e0
    {0x004269b8u, {R(EBP), 0, 0}},  // check_move_51206d_m2e0
    {0x004269c2u, {R(EBP), 0, 0}},  // check_move_51206d_m3c0
    {0x004269d1u, {R(EBP), 0, 0}},  // check_move_51206d_m3c0
    {0x004269d7u, {R(EBP), 0, 0}},  // check_move_51206d_m3c0
    {0x004269e1u, {R(EBP), 0, 0}},  // check_move_51206d_m3c0
    {0x004269e7u, {R(EBP), 0, 0}},  // check_move_51206d_m3c0
    {0x004269f1u, {R(EBP), 0, 0}},  // check_move_mode3_51207a
    {0x004269feu, {R(EBP), 0, 0}},  // check_move_mode3_51207a
    {0x00426a0du, {R(EBP), 0, 0}},  // check_move_mode3_51207a
    {0x00426a13u, {R(EBP), 0, 0}},  // check_move_mode3_51207a
    {0x00426a1du, {R(EBP), 0, 0}},  // check_move_51206d_m380
    {0x00426a2cu, {R(EBP), 0, 0}},  // check_move_51206d_m380
    {0x00426a32u, {R(EBP), 0, 0}},  // check_move_51206d_m380
    {0x00426a3cu, {R(EBP), 0, 0}},  // check_move_51206d_m380
    {0x00426a42u, {R(EBP), 0, 0}},  // check_move_51206d_m380
    {0x00426a4cu, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a5bu, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a61u, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a6bu, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a74u, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a7eu, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a84u, {R(EBP), 0, 0}},  // check_move_5120a1
    {0x00426a8eu, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426a9du, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426aa3u, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426aadu, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426ab6u, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426ac0u, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426ac6u, {R(EBP), 0, 0}},  // check_move_512087_m3c0
    {0x00426ad0u, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426addu, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426ae2u, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426aebu, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426af7u, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426b06u, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426b0cu, {R(EBP), 0, 0}},  // check_move_mode3_512094
    {0x00426b16u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b25u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b27u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b31u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b3au, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b44u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b4au, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b54u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b63u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b69u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b73u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b7cu, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b86u, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b8cu, {R(EBP), 0, 0}},  // check_move_512087_m380
    {0x00426b96u, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426ba3u, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426bb2u, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426bb8u, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426bbdu, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426bc6u, {R(EBP), 0, 0}},  // check_move_mode3_5120ae
    {0x00426bd0u, {R(EBP), 0, 0}},  // check_move_41b0de
    {0x00426bdcu, {R(EBP), 0, 0}},  // check_move_41b0de
    {0x00426be1u, {R(EBP), 0, 0}},  // check_move_41b0de
    {0x00426be6u, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426bebu, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426bfau, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c00u, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c05u, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c0bu, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c15u, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c1bu, {R(EBP), 0, 0}},  // check_move_41b0de_512046
    {0x00426c25u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c2eu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c3du, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c43u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c48u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c51u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c5bu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c6au, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c6cu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c71u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c77u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c81u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c87u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c91u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426c9bu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426ca1u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426caau, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cb1u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cbbu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cc4u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cceu, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cd4u, {R(EBP), 0, 0}},  // check_move_by_mode_5120ae
    {0x00426cdeu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de; ESI and EDI kept: its steps write EAX and EDX and change ESI only around holding_away_from_opponent, which they restore, and the routines it calls keep both
    {0x00426ce8u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426ceau, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426cf2u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426cfbu, {R(EBP) | R(EDI), 0, 0}},  // try_move_41b0de; EDI kept: from here its steps pop ESI back and write only EAX and EDX, and the routines it calls keep EDI
    {0x00426cfeu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426d08u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426d0du, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426d17u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426d19u, {R(EBP), 0, 0}},  // try_move_41b0de
    {0x00426d24u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41b0de
    {0x00426d25u, {R(EBP), 0, 0}},  // check_move_5120c8
    {0x00426d34u, {R(EBP), 0, 0}},  // check_move_5120c8
    {0x00426d3au, {R(EBP), 0, 0}},  // check_move_5120c8
    {0x00426d44u, {R(EBP), 0, 0}},  // check_move_5120c8
    {0x00426d4au, {R(EBP), 0, 0}},  // check_move_5120c8
    {0x00426d54u, {R(EBP), 0, 0}},  // check_move_41a4b8
    {0x00426d59u, {R(EBP), 0, 0}},  // check_move_41a4b8
    {0x00426d5eu, {R(EBP), 0, 0}},  // check_move_41a4b8_5120bb
    {0x00426d63u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120bb
    {0x00426d70u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120bb
    {0x00426d7fu, {R(EBP), 0, 0}},  // check_move_41a4b8_5120bb
    {0x00426d85u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120bb
    {0x00426d8fu, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426d94u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426da3u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426da9u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426db3u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426db9u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120d5
    {0x00426dc3u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426dc8u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426dd7u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426dd9u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426de3u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426de9u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426df3u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426e02u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426e08u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426e12u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426e18u, {R(EBP), 0, 0}},  // check_move_41a4b8_5120c8
    {0x00426e22u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8; ESI and EDI kept: its steps write only EAX, and the button and direction routines it calls keep both
    {0x00426e2au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e34u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e36u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e3eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e51u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e55u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e5fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e61u, {R(EBP), 0, 0}},  // try_move_41a4b8
    {0x00426e6cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8; ESI and EDI kept: its steps write only EAX, and the button and direction routines it calls keep both
    {0x00426e76u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e78u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e82u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e84u, {R(EBP), 0, 0}},  // try_move_41a4b8
    {0x00426e8fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // try_move_41a4b8
    {0x00426e90u, {R(EBP), 0, 0}},  // end_move_check_b
    {0x00426e95u, {0, 0, 0}},  // check_move_by_mode_5121b3
    {0x00426e9eu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eadu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eafu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eb4u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eb9u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426ec3u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426ed2u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426ed4u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426edeu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eedu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426eefu, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426ef9u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426f08u, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426f0au, {R(EBP), 0, 0}},  // check_move_by_mode_5121b3
    {0x00426f14u, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f21u, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f30u, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f36u, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f3bu, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f44u, {R(EBP), 0, 0}},  // check_move_mode3_5121da
    {0x00426f4eu, {0, 0, 0}},  // check_move_5121c0
    {0x00426f5du, {R(EBP), 0, 0}},  // check_move_5121c0
    {0x00426f63u, {R(EBP), 0, 0}},  // check_move_5121c0
    {0x00426f6du, {R(EBP), 0, 0}},  // check_move_5121cd
    {0x00426f7cu, {R(EBP), 0, 0}},  // check_move_5121cd
    {0x00426f82u, {R(EBP), 0, 0}},  // check_move_5121cd
    {0x00426f8cu, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426f95u, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fa4u, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426faau, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fafu, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fb8u, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fc1u, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fcbu, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fdau, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426fe0u, {R(EBP), 0, 0}},  // check_move_by_mode_512201
    {0x00426feau, {0, 0, 0}},  // check_recent_code_2_b
    {0x00426fefu, {R(EBP), 0, 0}},  // check_recent_code_2_b
    {0x00426ff8u, {R(EBP), 0, 0}},  // check_recent_code_2_b
    {0x0042700eu, {R(EBP), 0, 0}},  // check_recent_code_2_b
    {0x00427018u, {R(EBP), 0, 0}},  // check_recent_code_2_b
    {0x00427021u, {R(EBP), 0, 0}},  // check_recent_code_2_b
    {0x0042702bu, {R(EBP), 0, 0}},  // check_move_5121f4
    {0x0042703au, {R(EBP), 0, 0}},  // check_move_5121f4
    {0x00427040u, {R(EBP), 0, 0}},  // check_move_5121f4
    {0x0042704au, {R(EBP), 0, 0}},  // check_move_51221b
    {0x00427059u, {R(EBP), 0, 0}},  // check_move_51221b
    {0x0042705bu, {R(EBP), 0, 0}},  // check_move_51221b
    {0x00427065u, {R(EBP), 0, 0}},  // check_move_51221b
    {0x00427074u, {R(EBP), 0, 0}},  // check_move_51221b
    {0x0042707au, {R(EBP), 0, 0}},  // check_move_51221b
    {0x00427084u, {R(EBP), 0, 0}},  // check_move_mode3_512228
    {0x00427091u, {R(EBP), 0, 0}},  // check_move_mode3_512228
    {0x004270a0u, {R(EBP), 0, 0}},  // check_move_mode3_512228
    {0x004270a6u, {R(EBP), 0, 0}},  // check_move_mode3_512228
    {0x004270b0u, {0, 0, 0}},  // check_move_512235
    {0x004270bfu, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270c1u, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270cbu, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270d4u, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270deu, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270edu, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270efu, {R(EBP), 0, 0}},  // check_move_512235
    {0x004270f9u, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427102u, {R(EBP), 0, 0}},  // check_move_512235
    {0x0042710cu, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427119u, {R(EBP), 0, 0}},  // check_move_512235
    {0x0042711eu, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427127u, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427133u, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427142u, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427148u, {R(EBP), 0, 0}},  // check_move_512235
    {0x00427152u, {0, 0, 0}},  // check_move_by_mode_512276
    {0x0042715bu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x0042716au, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x00427170u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x00427175u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x0042717eu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x00427188u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x00427197u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x00427199u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x0042719eu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271a4u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271aeu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271bdu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271c3u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271cdu, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271d6u, {R(EBP), 0, 0}},  // check_move_by_mode_512276
    {0x004271e0u, {0, 0, 0}},  // check_move_by_mode_5122aa
    {0x004271e9u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x004271f8u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x004271feu, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427208u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427217u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427219u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427223u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427232u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427234u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x0042723eu, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x0042724du, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x00427253u, {R(EBP), 0, 0}},  // check_move_by_mode_5122aa
    {0x004272bcu, {R(EBP) | R(ESI), R(EAX), 0}},  // reset_display_state; no flags: the XOR's flags do not survive display_pool_reset, in which it ends; ESI kept for its callers: its steps never write ESI and reset_round_processes (unit 18) hands the calling process in ESI on to kill_transient_processes after it
    {0x004272c8u, {R(EBP), R(EAX), 0}},  // reset_display_state
    {0x004272d9u, {R(EBP), R(EAX), 0}},  // reset_display_state
    {0x004272deu, {R(EBP), R(EAX), 0}},  // reset_display_state
    {0x004272efu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // random_next
    {0x00427336u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), STUB_CF | STUB_OF}},  // random_range; CF = OF = 1 when EDX is not 0
    {0x0042733eu, {R(EBP), R(EAX), 0}},  // random_range
    {0x00427345u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_ZF | STUB_SF | STUB_OF}},  // random_plus_minus
    {0x0042734fu, {R(EBP), R(EAX), 0}},  // random_plus_minus
    {0x00427353u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), STUB_CF | STUB_ZF}},  // random_chance
    {0x00427364u, {R(EBP), R(EAX), 0}},  // random_chance
    {0x0042737bu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // sprite_set_mirrored
    {0x00427385u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // sprite_clear_mirrored
    {0x0042738du, {R(EBP), 0, 0}},  // sprite_clear_mirrored
    {0x00427395u, {R(EBP), 0, 0}},  // sprite_clear_mirrored
    {0x00427397u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // clear_all_screens; ESI kept for its callers: its steps never write ESI and the scene processes of units 9 to 16 read their process record in ESI after it
    {0x004273acu, {R(EAX) | R(EBP), 0, 0}},  // clear_all_screens
    {0x004273b6u, {R(EAX) | R(EBP), 0, 0}},  // clear_all_screens
    {0x004273c5u, {R(EAX) | R(EBP), 0, 0}},  // clear_all_screens
    {0x004273e5u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // sprite_clear_velocity
    {0x004273eeu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_5122b8; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x00427437u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_512302; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x00427449u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_512328; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x0042745bu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_51232c; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x0042746du, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_51233c; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x00427484u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_51235c; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x0042749bu, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_512360; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x004274b2u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EBX), 0}},  // fade_palettes_512364; EDI, aux_reg_5c and script_reg as before the call, EAX = the skip list, EBX = 24
    {0x004274c2u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274ceu, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274d4u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274e0u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274edu, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274f5u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274f9u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x004274feu, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x0042751du, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x00427521u, {R(EBP), 0, 0}},  // fade_palettes_with_sequence
    {0x0042752fu, {R(EBP), 0, 0}},  // palette_fade_process
    {0x0042753cu, {R(EBP), 0, 0}},  // palette_fade_process
    {0x00427553u, {R(EBP), 0, 0}},  // palette_fade_process
    {0x00427567u, {R(EBP), 0, 0}},  // palette_fade_process
    {0x00427571u, {R(EBP), 0, 0}},  // palette_fade_process
    {0x00427573u, {R(EBP), 0, 0}},  // palette_fade_process
    {0x0042757du, {R(EBP), 0, 0}},  // palette_fade_process
    {0x00427582u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // scale_palette_brightness
    {0x00427595u, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275adu, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275afu, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275c9u, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275cbu, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275e3u, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275e5u, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275eeu, {R(EBP), 0, 0}},  // scale_palette_brightness
    {0x004275f2u, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x00427604u, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x00427615u, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x0042762au, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x00427632u, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x00427645u, {R(EBP), 0, 0}},  // backdrop_fade_process
    {0x0042764au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // scale_colour; EBX and ESI kept: its steps write only EAX, EDX and the saved ECX and EDI; backdrop_fade_process sleeps with ESI after it
    {0x00427690u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // restore_kind_palette_keep_script_reg; it writes no register and restore_kind_palette keeps these
    {0x0042769bu, {0, R(EBP), 0}},  // restore_kind_palette_keep_script_reg
    {0x004276a2u, {R(EBP) | R(ESI), R(EAX) | R(EDI), 0}},  // set_palette_from_script_record; EDI as object_chain_set_palette_marked, in which it ends, hands it back
    {0x004276b4u, {0, 0, 0}},  // distance_image_process
    {0x004276c3u, {0, 0, 0}},  // distance_image_process
    {0x004276c8u, {0, 0, 0}},  // distance_image_process
    {0x004276d2u, {0, 0, 0}},  // distance_image_process
    {0x004276dcu, {0, 0, 0}},  // distance_image_process
    {0x004276e6u, {0, 0, 0}},  // distance_image_process
    {0x004276f5u, {0, 0, 0}},  // distance_image_process
    {0x004276ffu, {0, 0, 0}},  // distance_image_process
    {0x00427709u, {0, 0, 0}},  // distance_image_process
    {0x00427718u, {0, 0, 0}},  // distance_image_process
    {0x00427721u, {0, 0, 0}},  // distance_image_process
    {0x00427723u, {0, 0, 0}},  // distance_image_process
    {0x00427730u, {0, 0, 0}},  // distance_image_process
    {0x00427732u, {0, 0, 0}},  // distance_image_process
    {0x00427741u, {0, 0, 0}},  // distance_image_process
    {0x0042774bu, {0, 0, 0}},  // distance_image_process
    {0x00427750u, {0, 0, 0}},  // distance_image_process
    {0x00427752u, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // insert_into_display_list_5563a8; it writes no register and ends in display_list_insert_selected
    {0x00427761u, {0, 0, 0}},  // run_script_512822_and_idle
    {0x0042777fu, {0, 0, 0}},  // run_script_512822_and_idle
    {0x00427784u, {0, 0, 0}},  // watch_action_303_process
    {0x004277a5u, {0, 0, 0}},  // watch_action_303_process
    {0x004277b6u, {0, 0, 0}},  // watch_action_303_process
    {0x004277bbu, {0, 0, 0}},  // watch_action_303_process
    {0x004277c8u, {0, 0, 0}},  // watch_action_303_process
    {0x004277cdu, {0, 0, 0}},  // watch_action_303_process
    {0x004277dau, {0, 0, 0}},  // watch_action_303_process
    {0x004277e4u, {0, 0, 0}},  // watch_action_303_process
    {0x004277efu, {0, 0, 0}},  // watch_action_303_process
    {0x004277fbu, {0, 0, 0}},  // watch_action_303_process
    {0x00427814u, {0, 0, 0}},  // watch_action_303_process
    {0x0042782du, {0, 0, 0}},  // watch_action_303_process
    {0x00427846u, {0, 0, 0}},  // watch_action_303_process
    {0x0042785fu, {0, 0, 0}},  // watch_action_303_process
    {0x00427878u, {0, 0, 0}},  // watch_action_303_process
    {0x0042788eu, {0, 0, 0}},  // watch_action_303_process
    {0x004278a4u, {0, 0, 0}},  // watch_action_303_process
    {0x004278aeu, {0, 0, 0}},  // watch_action_303_process
    {0x004278b6u, {0, 0, 0}},  // watch_action_303_process
    {0x004278bbu, {R(ESI), R(EBP) | R(EDI), 0}},  // create_chain_5193dc; ESI kept: neither its steps nor the chain routines it calls write ESI
    {0x004278cau, {0, R(EBP), 0}},  // create_chain_5193dc
    {0x004278d4u, {0, R(EBP), 0}},  // create_chain_5193dc
    {0x004278deu, {0, R(EBP), 0}},  // create_chain_5193dc
    {0x004278e3u, {0, R(EBP), 0}},  // create_chain_5193dc
    {0x004278e8u, {0, R(EBP), 0}},  // create_chain_5193dc
    {0x004278edu, {0, R(EBP), 0}},  // animate_part_b
    {0x004278f2u, {0, R(EBP), 0}},  // animate_part_b
    {0x004278ffu, {0, R(EBP), 0}},  // animate_part_b
    {0x00427909u, {0, R(EBP), 0}},  // animate_part_b
    {0x0042790cu, {0, R(EBP), 0}},  // animate_part_b
    {0x00427916u, {0, R(EBP), 0}},  // animate_part_b
    {0x0042791bu, {0, R(EBP), 0}},  // animate_part_b
    {0x0042791du, {0, R(EBP), 0}},  // animate_part_b
    {0x00427928u, {0, R(EBP), 0}},  // animate_part_b
    {0x0042792du, {0, R(EBP), 0}},  // animate_part_b
    {0x0042793eu, {0, R(EBP), 0}},  // animate_part_b
    {0x00427940u, {0, R(EBP), 0}},  // animate_part_b
    {0x00427946u, {0, R(EBP), STUB_ZF}},  // animate_part_a
    {0x0042794bu, {0, R(EBP), 0}},  // animate_part_a
    {0x00427958u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427962u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427965u, {0, R(EBP), 0}},  // animate_part_a
    {0x0042796fu, {0, R(EBP), 0}},  // animate_part_a
    {0x00427974u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427976u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427981u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427986u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427997u, {0, R(EBP), 0}},  // animate_part_a
    {0x00427999u, {0, R(EBP), 0}},  // animate_part_a
    {0x0042799fu, {R(ESI), R(EBP), 0}},  // play_random_effect_5193fb; ESI kept: random_range and sound_effect_for_player never write ESI
    {0x004279a9u, {0, R(EBP), 0}},  // play_random_effect_5193fb
    {0x004279c3u, {0, R(EBP), 0}},  // watch_remove_and_exit
    {0x004279cbu, {0, R(EBP), 0}},  // watch_remove_and_exit
    {0x004279d3u, {0, R(EBP), 0}},  // watch_remove_and_exit
    {0x004279d8u, {R(ESI), R(EBP), 0}},  // set_blank_image; ESI kept: it writes only EBX and ends in object_set_image, which keeps ESI; watch_split_parts creates the part processes after it from ESI
    {0x004279e2u, {R(EBP) | R(ESI) | R(EDI), 0, STUB_CF}},  // action_303_broken; EBP, ESI and EDI kept: its steps write only EAX, EDX and the carry, and the parts go on with their process and object after it
    {0x004279edu, {0, R(EBP), 0}},  // action_303_broken
    {0x004279fcu, {0, R(EBP), 0}},  // action_303_broken
    {0x004279feu, {0, R(EBP), 0}},  // action_303_broken
    {0x00427a00u, {0, R(EBP), 0}},  // watch_split_parts
    {0x00427a08u, {0, R(EBP), 0}},  // watch_split_parts
    {0x00427a17u, {0, R(EBP), 0}},  // watch_split_parts
    {0x00427a2cu, {0, R(EBP), 0}},  // watch_split_parts
    {0x00427a37u, {0, R(EBP), 0}},  // part_process_moved
    {0x00427a3cu, {0, R(EBP), 0}},  // part_process_moved
    {0x00427a46u, {0, R(EBP), 0}},  // part_process_moved
    {0x00427a52u, {0, R(EBP), 0}},  // part_process_moved
    {0x00427a54u, {0, R(EBP), 0}},  // part_process
    {0x00427a59u, {0, R(EBP), 0}},  // part_process
    {0x00427a63u, {0, R(EBP), 0}},  // part_process
    {0x00427a6du, {0, R(EBP), 0}},  // part_process
    {0x00427a74u, {0, R(EBP), 0}},  // part_process
    {0x00427a92u, {0, R(EBP), 0}},  // part_process
    {0x00427ab0u, {0, R(EBP), 0}},  // part_process
    {0x00427ab5u, {0, R(EBP), 0}},  // part_process
    {0x00427abcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // forget_loaded_sounds; PUSHAD and POPAD around its work
    {0x00427ac7u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // forget_loaded_sounds
    {0x00427adau, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // forget_loaded_sounds
    {0x00427adcu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // play_sound; PUSHAD and POPAD around its work
    {0x00427ae1u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427ae7u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427aedu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427af6u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b0bu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b10u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b17u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b1cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b1eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b33u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b38u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b3fu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b44u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b45u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // play_sound
    {0x00427b46u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // trace_clock_install
    {0x00427b56u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427b65u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427b74u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427b83u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427b92u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427ba1u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427bb0u, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427bbfu, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427bceu, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427bddu, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427beau, {R(EBP), 0, 0}},  // trace_clock_install
    {0x00427beeu, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427bf9u, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c04u, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c0cu, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c14u, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c23u, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c3bu, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c4eu, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c59u, {R(EBP), 0, 0}},  // trace_clock_tick
    {0x00427c5au, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // trace_line_prefix
    {0x00427c68u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427c88u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427c91u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427caau, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cafu, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cb3u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cc4u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cc8u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427ccdu, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cd4u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427ce5u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427ce9u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427cf1u, {R(EBP), R(EAX), 0}},  // trace_line_prefix
    {0x00427d00u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // trace_open; ESI, EDI and EBP saved at its start and restored at its common end
    {0x00427d0bu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d23u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d29u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d2eu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d33u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d3du, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d41u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d4bu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d57u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d60u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d68u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d6cu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d78u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d7fu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d86u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d8bu, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427d97u, {R(EBP), R(EAX), 0}},  // trace_open
    {0x00427e7cu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_shutdown; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them; EAX = rtl_fclose's result when it closed the trace stream, else the core's
    {0x00427f0fu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_preference; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428009u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // timer_lock; EAX, ECX, EDX and EBX kept: it only jumps to snd_timer_lock, which keeps every register
    {0x0042800eu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // timer_unlock; EAX, ECX, EDX and EBX kept: it only jumps to snd_timer_unlock, which keeps every register
    {0x00428013u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_get_real_mode_vector; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004280feu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_real_mode_vector; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428201u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_restore_irq_vector; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428275u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // disable_interrupts; EBX kept: it only jumps to the core, which keeps EBX
    {0x0042827au, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // restore_interrupts; its own steps write no register, and snd_restore_interrupts keeps EAX, EBX, ESI, EDI and EBP
    {0x00428288u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_call_driver; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042839eu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_wait_retraces; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042840bu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_in_timer_interrupt; EBX kept: it only jumps to the core, which keeps EBX
    {0x00428410u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_read_ini; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428769u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_register_timer; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428854u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_timer_user; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428947u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_timer_period; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004289bdu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_timer_frequency; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428b87u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_start_timer; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428d25u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_timer; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428d92u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_all_timers; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428df4u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_get_environment_io_params; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428ed9u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_load_driver; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00428fccu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_unload_driver; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429039u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_install_driver_from_ini; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429117u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_install_driver; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429271u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_allocate_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429356u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_allocate_file_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042944fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004294bcu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_init_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042962fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_address; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004296b1u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_type; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429733u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_start_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004297a0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_stop_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042987au, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_end_sample; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004298e7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_rate; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042995du, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_volume; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x004299d3u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_pan; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429a49u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_loop_count; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x00429abfu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_sample_status; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042a5dfu, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_sample_end_callback; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042aef7u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_stop_sequence; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042afd1u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_end_sequence; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042bd7bu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_branch_index; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042c477u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_lock_channel; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042c55cu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_channel; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042c5d2u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_map_sequence_channel; EBP, ESI and EDI kept: a traced entry saves what it uses of them, and its core keeps them
    {0x0042c9c5u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // trace_clock_uninstall; ESI, EDI and EBP kept: its steps save and restore only EBX, ECX and EDX, and unlock_linear_range keeps all three
    {0x0042c9efu, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_interrupt_call; EAX = the output record's EAX, the result of the interrupt
    {0x0042ca10u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_memset
    {0x0042ca28u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_interrupt_call_segs; EAX = the output record's EAX, its result (EBX, ECX and EDX as the dispatch leaves them)
    {0x0042ca42u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_close
    {0x0042ca61u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_open
    {0x0042ca70u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_read
    {0x0042ca9au, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_write
    {0x0042caa1u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fprintf; EAX = the count written, or -1
    {0x0042cac3u, {0, 0, 0}},  // rtl_exit
    {0x0042cadbu, {0, 0, 0}},  // rtl_exit_quick
    {0x0042caf2u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_creat
    {0x0042cb1au, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_getdrive; EAX = 0, its result
    {0x0042cb2eu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_setdrive; EAX = 0, its result
    {0x0042cb42u, {R(ECX) | R(EBX) | R(EBP) | R(EDI), R(EAX), 0}},  // rtl_dos_getdiskfree; EAX = 0, or -1 for a drive DOS rejects: its result
    {0x0042cb70u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_findfirst
    {0x0042cbacu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_copy_dta; ECX, ESI and EDI kept: it saves EAX, EBX, ECX, ESI and EDI before it writes them and restores them, and only reads EDX; under other extender kinds it returns at once
    {0x0042cbf2u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_printf; EAX as rtl_fprintf
    {0x0042cc14u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_malloc; keeps EBX, ECX, EDX, ESI, EDI and EBP, as its description says
    {0x0042ccf8u, {R(EBP), 0, 0}},  // rtl_start
    {0x0042cf87u, {R(EBP), 0, 0}},  // rtl_terminate
    {0x0042cf89u, {0, 0, 0}},  // rtl_fatal_exit
    {0x0042cfc4u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_load_ds
    {0x0042cfcfu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // rtl_free
    {0x0042d051u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_memcpy
    {0x0042d076u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_lseek; ESI kept for its callers: its steps never write ESI, and rtl_tell holds the stream in ESI across it
    {0x0042d0b9u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_read
    {0x0042d1b4u, {R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_open
    {0x0042d1d8u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_open_worker
    {0x0042d4d1u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_close
    {0x0042d4f1u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_filelength
    {0x0042d704u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_timer_lock; it keeps every register and the carry
    {0x0042d711u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_timer_unlock; it keeps every register and the carry
    {0x0042d71eu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_timer_interrupt; EBP kept: both ways out take every general register back from the interrupted code
    {0x0042d844u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_pit_divisor
    {0x0042d874u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_tick_period
    {0x0042d8a7u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_update_timer_rate
    {0x0042d90cu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_timer_service_startup
    {0x0042d9fau, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_timer_service_shutdown
    {0x0042da35u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_get_real_mode_vector; EBX, ESI, EDI and EBP kept, as every routine of its kind
    {0x0042da61u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_real_mode_vector; EBX, ESI, EDI and EBP kept, as every routine of its kind; no result
    {0x0042dcf3u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_restore_irq_vector; EBX, ESI, EDI and EBP kept, as every routine of its kind; no result
    {0x0042dd38u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_disable_interrupts; EBX, ESI, EDI and EBP kept, as every routine of its kind
    {0x0042dd3cu, {R(EAX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_restore_interrupts; EBX, ESI, EDI and EBP kept, as every routine of its kind, and EAX unchanged
    {0x0042dda3u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_call_driver
    {0x0042de7du, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_wait_retraces; EBX, ESI, EDI and EBP kept, as every routine of its kind; no result
    {0x0042debau, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_in_timer_interrupt
    {0x0042dec6u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_register_timer
    {0x0042df0du, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_timer_user
    {0x0042df35u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_timer
    {0x0042df5cu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_all_timers
    {0x0042df80u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_start_timer
    {0x0042e028u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_timer_period
    {0x0042e058u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_timer_frequency
    {0x0042e0d6u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_lock_timer_service
    {0x0042e0fbu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_getenv
    {0x0042e15cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_lock_module
    {0x0042e1e5u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_serve_driver
    {0x0042e234u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_parse_number
    {0x0042e2d5u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_read_ini; EAX = 1 after a complete read, else 0
    {0x0042e59du, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_preference; ECX, ESI, EDI and EBP kept: it writes only EAX, EBX and EDX
    {0x0042e5b6u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_load_driver
    {0x0042e7e6u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_unload_driver; no result
    {0x0042e889u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_get_environment_io_params
    {0x0042e8fau, {R(EBP), R(EAX), 0}},  // snd_startup
    {0x0042ea00u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_shutdown; ESI kept; EDI and EBP too: its steps never write them, and the public unload and release-all and the timer service shut-down keep both
    {0x0042ea2du, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_unlock_module
    {0x0042eab4u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_parse_open_mode
    {0x0042eb85u, {R(ECX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_open_stream
    {0x0042ec49u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fsopen
    {0x0042ec82u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fopen
    {0x0042ed36u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_isatty
    {0x0042ed5du, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_setbuf; EAX = rtl_setvbuf's result, its result; EDX kept: its steps only read it, and rtl_setvbuf keeps it
    {0x0042ed7au, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_time
    {0x0042eda9u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_localtime_into
    {0x0042edfau, {R(EDX) | R(EBP), R(EAX), 0}},  // rtl_localtime
    {0x0042ee07u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_put_two_digits
    {0x0042ee3au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_format_asctime
    {0x0042ef45u, {R(EDX) | R(EBP), R(EAX), 0}},  // rtl_asctime
    {0x0042ef52u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_strcpy
    {0x0042ef71u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fclose
    {0x0042ef9eu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // rtl_close_stream
    {0x0042efb3u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_hex_digit
    {0x0042efbfu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_temp_file_name
    {0x0042f024u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_close_stream_file
    {0x0042f0c0u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(EDI), 0, 0}},  // snd_lock_sample_module; it saves and restores EBX, ECX and EDX; EDI kept for its callers: neither its steps nor the lock routines it calls write EDI, and snd_install_digital_driver (unit 37) holds the sound driver in EDI across it
    {0x0042f200u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_build_amplitude_tables
    {0x0042f480u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_service_driver; ESI, EDI and EBP kept, as its description gives
    {0x0042f670u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_select_output_format
    {0x0042faf0u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_apply_io_params; ESI and EDI named as kept
    {0x0042fbf0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_remove_digital_driver; EBX, ESI, EDI and EBP kept, as every installation routine; no result
    {0x0042fca0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_install_digital_driver; EBX, ESI, EDI and EBP kept, as every installation routine
    {0x004302b0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_install_driver; EBX, ESI, EDI and EBP kept, as every installation routine
    {0x00430370u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_install_driver_from_ini; EBX, ESI, EDI and EBP kept, as every installation routine
    {0x00430410u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_allocate_sample; EAX = the handle, or 0, which its public entry hands back as its own result
    {0x00430480u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_sample
    {0x00430490u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_init_sample; EBX, ESI, EDI and EBP kept, as every sample routine
    {0x00430540u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_sample_status; EAX = the status, 0 for no sample
    {0x00430550u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_address
    {0x00430580u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_type
    {0x004305c0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_rate
    {0x004305e0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_volume
    {0x00430610u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_pan
    {0x00430690u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_set_sample_loop_count
    {0x004306a0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_start_sample
    {0x00430720u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_stop_sample
    {0x00430760u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_end_sample
    {0x004307f0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_set_sample_end_callback; EAX = the previous end-of-sample callback
    {0x004309f0u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_unlock_sample_module; no result
    {0x00430aa8u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_lock_file_sample_module
    {0x00430ad4u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_voice_block_length; EAX = the block's 24-bit length, which its caller adds to the block address
    {0x00430adeu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_file_sample_end
    {0x00430b3cu, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_voice_next_block
    {0x00430da9u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_voice_end_callback
    {0x00430db9u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_setup_wave_sample
    {0x00430ea3u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_allocate_file_sample
    {0x004310c2u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_unlock_file_sample_module
    {0x004310f0u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_lock_midi_module; it keeps every register but EAX
    {0x00431250u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_flush_midi_messages
    {0x004312a0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_queue_midi_message
    {0x00431480u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_read_varlen
    {0x00431790u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_store_channel_state
    {0x00431950u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_send_sequence_message
    {0x00431da0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_silence_sequence_notes
    {0x00431e70u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_silence_channel_notes
    {0x00431f20u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_restore_channel_controllers
    {0x00432200u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_send_channel_volumes
    {0x00432240u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_serve_sequences
    {0x00432a40u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_midi_driver
    {0x00433780u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_stop_sequence
    {0x004338e0u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_end_sequence
    {0x00433d30u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_branch_index
    {0x00433eb0u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_lock_channel
    {0x00434050u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_release_channel
    {0x00434180u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_map_sequence_channel
    {0x00434320u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_unlock_midi_module; it keeps every register but EAX
    {0x00434614u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_synth_lock_module
    {0x00434640u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_synth_channel_message
    {0x004347f5u, {R(ECX) | R(EBP) | R(ESI), R(EAX), 0}},  // snd_synth_find_instrument
    {0x0043481eu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_synth_update_volume_pan
    {0x0043488au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_synth_update_pitch
    {0x00434994u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_synth_has_instrument
    {0x004349b9u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_synth_event
    {0x00434f79u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // snd_synth_unlock_module
    {0x00434fa3u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_read_segments
    {0x00434fd0u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fill_bytes
    {0x00435074u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(ESI) | R(EDI), 0}},  // rtl_interrupt_dispatch; EBP holds the caller's value again on return (pushed first, popped last)
    {0x00435152u, {R(EBP), 0, 0}},  // interrupt stub 00h
    {0x00435155u, {R(EBP), 0, 0}},  // interrupt stub 01h
    {0x00435158u, {R(EBP), 0, 0}},  // interrupt stub 02h
    {0x0043515bu, {R(EBP), 0, 0}},  // interrupt stub 03h
    {0x0043515eu, {R(EBP), 0, 0}},  // interrupt stub 04h
    {0x00435161u, {R(EBP), 0, 0}},  // interrupt stub 05h
    {0x00435164u, {R(EBP), 0, 0}},  // interrupt stub 06h
    {0x00435167u, {R(EBP), 0, 0}},  // interrupt stub 07h
    {0x0043516au, {R(EBP), 0, 0}},  // interrupt stub 08h
    {0x0043516du, {R(EBP), 0, 0}},  // interrupt stub 09h
    {0x00435170u, {R(EBP), 0, 0}},  // interrupt stub 0Ah
    {0x00435173u, {R(EBP), 0, 0}},  // interrupt stub 0Bh
    {0x00435176u, {R(EBP), 0, 0}},  // interrupt stub 0Ch
    {0x00435179u, {R(EBP), 0, 0}},  // interrupt stub 0Dh
    {0x0043517cu, {R(EBP), 0, 0}},  // interrupt stub 0Eh
    {0x0043517fu, {R(EBP), 0, 0}},  // interrupt stub 0Fh
    {0x00435182u, {R(EBP), 0, 0}},  // interrupt stub 10h
    {0x00435185u, {R(EBP), 0, 0}},  // interrupt stub 11h
    {0x00435188u, {R(EBP), 0, 0}},  // interrupt stub 12h
    {0x0043518bu, {R(EBP), 0, 0}},  // interrupt stub 13h
    {0x0043518eu, {R(EBP), 0, 0}},  // interrupt stub 14h
    {0x00435191u, {R(EBP), 0, 0}},  // interrupt stub 15h
    {0x00435194u, {R(EBP), 0, 0}},  // interrupt stub 16h
    {0x00435197u, {R(EBP), 0, 0}},  // interrupt stub 17h
    {0x0043519au, {R(EBP), 0, 0}},  // interrupt stub 18h
    {0x0043519du, {R(EBP), 0, 0}},  // interrupt stub 19h
    {0x004351a0u, {R(EBP), 0, 0}},  // interrupt stub 1Ah
    {0x004351a3u, {R(EBP), 0, 0}},  // interrupt stub 1Bh
    {0x004351a6u, {R(EBP), 0, 0}},  // interrupt stub 1Ch
    {0x004351a9u, {R(EBP), 0, 0}},  // interrupt stub 1Dh
    {0x004351acu, {R(EBP), 0, 0}},  // interrupt stub 1Eh
    {0x004351afu, {R(EBP), 0, 0}},  // interrupt stub 1Fh
    {0x004351b2u, {R(EBP), 0, 0}},  // interrupt stub 20h
    {0x004351b5u, {R(EBP), 0, 0}},  // interrupt stub 21h
    {0x004351b8u, {R(EBP), 0, 0}},  // interrupt stub 22h
    {0x004351bbu, {R(EBP), 0, 0}},  // interrupt stub 23h
    {0x004351beu, {R(EBP), 0, 0}},  // interrupt stub 24h
    {0x004351c1u, {R(EBP), 0, 0}},  // interrupt stub 25h
    {0x004351c4u, {R(EBP), 0, 0}},  // interrupt stub 26h
    {0x004351c7u, {R(EBP), 0, 0}},  // interrupt stub 27h
    {0x004351cau, {R(EBP), 0, 0}},  // interrupt stub 28h
    {0x004351cdu, {R(EBP), 0, 0}},  // interrupt stub 29h
    {0x004351d0u, {R(EBP), 0, 0}},  // interrupt stub 2Ah
    {0x004351d3u, {R(EBP), 0, 0}},  // interrupt stub 2Bh
    {0x004351d6u, {R(EBP), 0, 0}},  // interrupt stub 2Ch
    {0x004351d9u, {R(EBP), 0, 0}},  // interrupt stub 2Dh
    {0x004351dcu, {R(EBP), 0, 0}},  // interrupt stub 2Eh
    {0x004351dfu, {R(EBP), 0, 0}},  // interrupt stub 2Fh
    {0x004351e2u, {R(EBP), 0, 0}},  // interrupt stub 30h
    {0x004351e5u, {R(EBP), 0, 0}},  // interrupt stub 31h
    {0x004351e8u, {R(EBP), 0, 0}},  // interrupt stub 32h
    {0x004351ebu, {R(EBP), 0, 0}},  // interrupt stub 33h
    {0x004351eeu, {R(EBP), 0, 0}},  // interrupt stub 34h
    {0x004351f1u, {R(EBP), 0, 0}},  // interrupt stub 35h
    {0x004351f4u, {R(EBP), 0, 0}},  // interrupt stub 36h
    {0x004351f7u, {R(EBP), 0, 0}},  // interrupt stub 37h
    {0x004351fau, {R(EBP), 0, 0}},  // interrupt stub 38h
    {0x004351fdu, {R(EBP), 0, 0}},  // interrupt stub 39h
    {0x00435200u, {R(EBP), 0, 0}},  // interrupt stub 3Ah
    {0x00435203u, {R(EBP), 0, 0}},  // interrupt stub 3Bh
    {0x00435206u, {R(EBP), 0, 0}},  // interrupt stub 3Ch
    {0x00435209u, {R(EBP), 0, 0}},  // interrupt stub 3Dh
    {0x0043520cu, {R(EBP), 0, 0}},  // interrupt stub 3Eh
    {0x0043520fu, {R(EBP), 0, 0}},  // interrupt stub 3Fh
    {0x00435212u, {R(EBP), 0, 0}},  // interrupt stub 40h
    {0x00435215u, {R(EBP), 0, 0}},  // interrupt stub 41h
    {0x00435218u, {R(EBP), 0, 0}},  // interrupt stub 42h
    {0x0043521bu, {R(EBP), 0, 0}},  // interrupt stub 43h
    {0x0043521eu, {R(EBP), 0, 0}},  // interrupt stub 44h
    {0x00435221u, {R(EBP), 0, 0}},  // interrupt stub 45h
    {0x00435224u, {R(EBP), 0, 0}},  // interrupt stub 46h
    {0x00435227u, {R(EBP), 0, 0}},  // interrupt stub 47h
    {0x0043522au, {R(EBP), 0, 0}},  // interrupt stub 48h
    {0x0043522du, {R(EBP), 0, 0}},  // interrupt stub 49h
    {0x00435230u, {R(EBP), 0, 0}},  // interrupt stub 4Ah
    {0x00435233u, {R(EBP), 0, 0}},  // interrupt stub 4Bh
    {0x00435236u, {R(EBP), 0, 0}},  // interrupt stub 4Ch
    {0x00435239u, {R(EBP), 0, 0}},  // interrupt stub 4Dh
    {0x0043523cu, {R(EBP), 0, 0}},  // interrupt stub 4Eh
    {0x0043523fu, {R(EBP), 0, 0}},  // interrupt stub 4Fh
    {0x00435242u, {R(EBP), 0, 0}},  // interrupt stub 50h
    {0x00435245u, {R(EBP), 0, 0}},  // interrupt stub 51h
    {0x00435248u, {R(EBP), 0, 0}},  // interrupt stub 52h
    {0x0043524bu, {R(EBP), 0, 0}},  // interrupt stub 53h
    {0x0043524eu, {R(EBP), 0, 0}},  // interrupt stub 54h
    {0x00435251u, {R(EBP), 0, 0}},  // interrupt stub 55h
    {0x00435254u, {R(EBP), 0, 0}},  // interrupt stub 56h
    {0x00435257u, {R(EBP), 0, 0}},  // interrupt stub 57h
    {0x0043525au, {R(EBP), 0, 0}},  // interrupt stub 58h
    {0x0043525du, {R(EBP), 0, 0}},  // interrupt stub 59h
    {0x00435260u, {R(EBP), 0, 0}},  // interrupt stub 5Ah
    {0x00435263u, {R(EBP), 0, 0}},  // interrupt stub 5Bh
    {0x00435266u, {R(EBP), 0, 0}},  // interrupt stub 5Ch
    {0x00435269u, {R(EBP), 0, 0}},  // interrupt stub 5Dh
    {0x0043526cu, {R(EBP), 0, 0}},  // interrupt stub 5Eh
    {0x0043526fu, {R(EBP), 0, 0}},  // interrupt stub 5Fh
    {0x00435272u, {R(EBP), 0, 0}},  // interrupt stub 60h
    {0x00435275u, {R(EBP), 0, 0}},  // interrupt stub 61h
    {0x00435278u, {R(EBP), 0, 0}},  // interrupt stub 62h
    {0x0043527bu, {R(EBP), 0, 0}},  // interrupt stub 63h
    {0x0043527eu, {R(EBP), 0, 0}},  // interrupt stub 64h
    {0x00435281u, {R(EBP), 0, 0}},  // interrupt stub 65h
    {0x00435284u, {R(EBP), 0, 0}},  // interrupt stub 66h
    {0x00435287u, {R(EBP), 0, 0}},  // interrupt stub 67h
    {0x0043528au, {R(EBP), 0, 0}},  // interrupt stub 68h
    {0x0043528du, {R(EBP), 0, 0}},  // interrupt stub 69h
    {0x00435290u, {R(EBP), 0, 0}},  // interrupt stub 6Ah
    {0x00435293u, {R(EBP), 0, 0}},  // interrupt stub 6Bh
    {0x00435296u, {R(EBP), 0, 0}},  // interrupt stub 6Ch
    {0x00435299u, {R(EBP), 0, 0}},  // interrupt stub 6Dh
    {0x0043529cu, {R(EBP), 0, 0}},  // interrupt stub 6Eh
    {0x0043529fu, {R(EBP), 0, 0}},  // interrupt stub 6Fh
    {0x004352a2u, {R(EBP), 0, 0}},  // interrupt stub 70h
    {0x004352a5u, {R(EBP), 0, 0}},  // interrupt stub 71h
    {0x004352a8u, {R(EBP), 0, 0}},  // interrupt stub 72h
    {0x004352abu, {R(EBP), 0, 0}},  // interrupt stub 73h
    {0x004352aeu, {R(EBP), 0, 0}},  // interrupt stub 74h
    {0x004352b1u, {R(EBP), 0, 0}},  // interrupt stub 75h
    {0x004352b4u, {R(EBP), 0, 0}},  // interrupt stub 76h
    {0x004352b7u, {R(EBP), 0, 0}},  // interrupt stub 77h
    {0x004352bau, {R(EBP), 0, 0}},  // interrupt stub 78h
    {0x004352bdu, {R(EBP), 0, 0}},  // interrupt stub 79h
    {0x004352c0u, {R(EBP), 0, 0}},  // interrupt stub 7Ah
    {0x004352c3u, {R(EBP), 0, 0}},  // interrupt stub 7Bh
    {0x004352c6u, {R(EBP), 0, 0}},  // interrupt stub 7Ch
    {0x004352c9u, {R(EBP), 0, 0}},  // interrupt stub 7Dh
    {0x004352ccu, {R(EBP), 0, 0}},  // interrupt stub 7Eh
    {0x004352cfu, {R(EBP), 0, 0}},  // interrupt stub 7Fh
    {0x004352d2u, {R(EBP), 0, 0}},  // interrupt stub 80h
    {0x004352d5u, {R(EBP), 0, 0}},  // interrupt stub 81h
    {0x004352d8u, {R(EBP), 0, 0}},  // interrupt stub 82h
    {0x004352dbu, {R(EBP), 0, 0}},  // interrupt stub 83h
    {0x004352deu, {R(EBP), 0, 0}},  // interrupt stub 84h
    {0x004352e1u, {R(EBP), 0, 0}},  // interrupt stub 85h
    {0x004352e4u, {R(EBP), 0, 0}},  // interrupt stub 86h
    {0x004352e7u, {R(EBP), 0, 0}},  // interrupt stub 87h
    {0x004352eau, {R(EBP), 0, 0}},  // interrupt stub 88h
    {0x004352edu, {R(EBP), 0, 0}},  // interrupt stub 89h
    {0x004352f0u, {R(EBP), 0, 0}},  // interrupt stub 8Ah
    {0x004352f3u, {R(EBP), 0, 0}},  // interrupt stub 8Bh
    {0x004352f6u, {R(EBP), 0, 0}},  // interrupt stub 8Ch
    {0x004352f9u, {R(EBP), 0, 0}},  // interrupt stub 8Dh
    {0x004352fcu, {R(EBP), 0, 0}},  // interrupt stub 8Eh
    {0x004352ffu, {R(EBP), 0, 0}},  // interrupt stub 8Fh
    {0x00435302u, {R(EBP), 0, 0}},  // interrupt stub 90h
    {0x00435305u, {R(EBP), 0, 0}},  // interrupt stub 91h
    {0x00435308u, {R(EBP), 0, 0}},  // interrupt stub 92h
    {0x0043530bu, {R(EBP), 0, 0}},  // interrupt stub 93h
    {0x0043530eu, {R(EBP), 0, 0}},  // interrupt stub 94h
    {0x00435311u, {R(EBP), 0, 0}},  // interrupt stub 95h
    {0x00435314u, {R(EBP), 0, 0}},  // interrupt stub 96h
    {0x00435317u, {R(EBP), 0, 0}},  // interrupt stub 97h
    {0x0043531au, {R(EBP), 0, 0}},  // interrupt stub 98h
    {0x0043531du, {R(EBP), 0, 0}},  // interrupt stub 99h
    {0x00435320u, {R(EBP), 0, 0}},  // interrupt stub 9Ah
    {0x00435323u, {R(EBP), 0, 0}},  // interrupt stub 9Bh
    {0x00435326u, {R(EBP), 0, 0}},  // interrupt stub 9Ch
    {0x00435329u, {R(EBP), 0, 0}},  // interrupt stub 9Dh
    {0x0043532cu, {R(EBP), 0, 0}},  // interrupt stub 9Eh
    {0x0043532fu, {R(EBP), 0, 0}},  // interrupt stub 9Fh
    {0x00435332u, {R(EBP), 0, 0}},  // interrupt stub A0h
    {0x00435335u, {R(EBP), 0, 0}},  // interrupt stub A1h
    {0x00435338u, {R(EBP), 0, 0}},  // interrupt stub A2h
    {0x0043533bu, {R(EBP), 0, 0}},  // interrupt stub A3h
    {0x0043533eu, {R(EBP), 0, 0}},  // interrupt stub A4h
    {0x00435341u, {R(EBP), 0, 0}},  // interrupt stub A5h
    {0x00435344u, {R(EBP), 0, 0}},  // interrupt stub A6h
    {0x00435347u, {R(EBP), 0, 0}},  // interrupt stub A7h
    {0x0043534au, {R(EBP), 0, 0}},  // interrupt stub A8h
    {0x0043534du, {R(EBP), 0, 0}},  // interrupt stub A9h
    {0x00435350u, {R(EBP), 0, 0}},  // interrupt stub AAh
    {0x00435353u, {R(EBP), 0, 0}},  // interrupt stub ABh
    {0x00435356u, {R(EBP), 0, 0}},  // interrupt stub ACh
    {0x00435359u, {R(EBP), 0, 0}},  // interrupt stub ADh
    {0x0043535cu, {R(EBP), 0, 0}},  // interrupt stub AEh
    {0x0043535fu, {R(EBP), 0, 0}},  // interrupt stub AFh
    {0x00435362u, {R(EBP), 0, 0}},  // interrupt stub B0h
    {0x00435365u, {R(EBP), 0, 0}},  // interrupt stub B1h
    {0x00435368u, {R(EBP), 0, 0}},  // interrupt stub B2h
    {0x0043536bu, {R(EBP), 0, 0}},  // interrupt stub B3h
    {0x0043536eu, {R(EBP), 0, 0}},  // interrupt stub B4h
    {0x00435371u, {R(EBP), 0, 0}},  // interrupt stub B5h
    {0x00435374u, {R(EBP), 0, 0}},  // interrupt stub B6h
    {0x00435377u, {R(EBP), 0, 0}},  // interrupt stub B7h
    {0x0043537au, {R(EBP), 0, 0}},  // interrupt stub B8h
    {0x0043537du, {R(EBP), 0, 0}},  // interrupt stub B9h
    {0x00435380u, {R(EBP), 0, 0}},  // interrupt stub BAh
    {0x00435383u, {R(EBP), 0, 0}},  // interrupt stub BBh
    {0x00435386u, {R(EBP), 0, 0}},  // interrupt stub BCh
    {0x00435389u, {R(EBP), 0, 0}},  // interrupt stub BDh
    {0x0043538cu, {R(EBP), 0, 0}},  // interrupt stub BEh
    {0x0043538fu, {R(EBP), 0, 0}},  // interrupt stub BFh
    {0x00435392u, {R(EBP), 0, 0}},  // interrupt stub C0h
    {0x00435395u, {R(EBP), 0, 0}},  // interrupt stub C1h
    {0x00435398u, {R(EBP), 0, 0}},  // interrupt stub C2h
    {0x0043539bu, {R(EBP), 0, 0}},  // interrupt stub C3h
    {0x0043539eu, {R(EBP), 0, 0}},  // interrupt stub C4h
    {0x004353a1u, {R(EBP), 0, 0}},  // interrupt stub C5h
    {0x004353a4u, {R(EBP), 0, 0}},  // interrupt stub C6h
    {0x004353a7u, {R(EBP), 0, 0}},  // interrupt stub C7h
    {0x004353aau, {R(EBP), 0, 0}},  // interrupt stub C8h
    {0x004353adu, {R(EBP), 0, 0}},  // interrupt stub C9h
    {0x004353b0u, {R(EBP), 0, 0}},  // interrupt stub CAh
    {0x004353b3u, {R(EBP), 0, 0}},  // interrupt stub CBh
    {0x004353b6u, {R(EBP), 0, 0}},  // interrupt stub CCh
    {0x004353b9u, {R(EBP), 0, 0}},  // interrupt stub CDh
    {0x004353bcu, {R(EBP), 0, 0}},  // interrupt stub CEh
    {0x004353bfu, {R(EBP), 0, 0}},  // interrupt stub CFh
    {0x004353c2u, {R(EBP), 0, 0}},  // interrupt stub D0h
    {0x004353c5u, {R(EBP), 0, 0}},  // interrupt stub D1h
    {0x004353c8u, {R(EBP), 0, 0}},  // interrupt stub D2h
    {0x004353cbu, {R(EBP), 0, 0}},  // interrupt stub D3h
    {0x004353ceu, {R(EBP), 0, 0}},  // interrupt stub D4h
    {0x004353d1u, {R(EBP), 0, 0}},  // interrupt stub D5h
    {0x004353d4u, {R(EBP), 0, 0}},  // interrupt stub D6h
    {0x004353d7u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub D7h
    {0x004353dau, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub D8h
    {0x004353ddu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub D9h
    {0x004353e0u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DAh
    {0x004353e3u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DBh
    {0x004353e6u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DCh
    {0x004353e9u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DDh
    {0x004353ecu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DEh
    {0x004353efu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub DFh
    {0x004353f2u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E0h
    {0x004353f5u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E1h
    {0x004353f8u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E2h
    {0x004353fbu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E3h
    {0x004353feu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E4h
    {0x00435401u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E5h
    {0x00435404u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E6h
    {0x00435407u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E7h
    {0x0043540au, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E8h
    {0x0043540du, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub E9h
    {0x00435410u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub EAh
    {0x00435413u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub EBh
    {0x00435416u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub ECh
    {0x00435419u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub EDh
    {0x0043541cu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub EEh
    {0x0043541fu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub EFh
    {0x00435422u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F0h
    {0x00435425u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F1h
    {0x00435428u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F2h
    {0x0043542bu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F3h
    {0x0043542eu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F4h
    {0x00435431u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F5h
    {0x00435434u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F6h
    {0x00435437u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F7h
    {0x0043543au, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F8h
    {0x0043543du, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub F9h
    {0x00435440u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FAh
    {0x00435443u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FBh
    {0x00435446u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FCh
    {0x00435449u, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FDh
    {0x0043544cu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FEh
    {0x0043544fu, {R(EBP), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // interrupt stub FFh
    {0x00435452u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), STUB_CF | STUB_OF | STUB_SF | STUB_ZF}},  // rtl_dos_result; ECX, ESI and EDI kept for its callers: its steps never write them, and the DOS wrappers that end in it change no register besides EAX
    {0x00435466u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_vfprintf_output
    {0x00435477u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_vfprintf
    {0x004354fbu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_set_errno
    {0x0043550eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fail_invalid_argument
    {0x0043551eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_set_dos_error
    {0x0043552cu, {R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_alloc_in_segment
    {0x004355d4u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_heap_free_in_segment
    {0x004356dfu, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_heap_unlink_segment
    {0x00435730u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_heap_release_free_segments
    {0x0043588bu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_link_segment
    {0x004358ffu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_top_free_size
    {0x0043594fu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_request_block
    {0x00435a20u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_add_segment
    {0x00435ad0u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_heap_grow
    {0x00435c1cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_heap_adjust_growth
    {0x00435c99u, {R(EBP), R(EAX), 0}},  // rtl_memory_need_hook
    {0x00435c9cu, {0, R(EAX) | R(EDX) | R(ESP) | R(EBP), 0}},  // rtl_call_main
    {0x00435cecu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_run_initializers
    {0x00435d37u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_run_finalizers
    {0x00435d91u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_set_errno_from_dos; ECX, ESI and EDI kept for its callers: its steps never write them, and rtl_dos_result, which the DOS wrappers end in, keeps them across it
    {0x00435e02u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_get_handle_mode
    {0x00435e57u, {R(EBX) | R(EBP), 0, 0}},  // rtl_set_handle_mode
    {0x00435e6cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_close_handle
    {0x00435ea1u, {R(EDX) | R(EBP), R(EAX) | R(ESP), 0}},  // rtl_stack_room; EDX kept for its callers: it writes only EAX, and rtl_call_main compares EDX with the result
    {0x00435eaau, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_record_stack_selector; EAX, ECX, EDX, EBX, ESI and EDI kept: it writes only memory, and rtl_run_initializers reads EDI after each initializer it runs
    {0x00435ef2u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // rtl_strnicmp
    {0x00435f45u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_toupper
    {0x00435f53u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_strlen
    {0x00435f6cu, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fgets
    {0x00435fd5u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_memmove
    {0x00436022u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_strncpy
    {0x00436047u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_tolower
    {0x00436055u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_alloc_stream
    {0x004360fbu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_free_stream
    {0x00436134u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // rtl_purge_released_streams
    {0x00436152u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_seek_in_buffer
    {0x00436194u, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fseek
    {0x00436290u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_stream_check_tty
    {0x004362c1u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_setvbuf
    {0x00436328u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_read_dos_clock
    {0x004363ebu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_mktime
    {0x004365abu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_tzset
    {0x004365f0u, {R(ECX) | R(EBX) | R(EBP), R(EAX), 0}},  // rtl_parse_decimal
    {0x00436614u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_parse_zone; EDX carries the number's address to rtl_parse_decimal
    {0x0043673du, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_parse_dst_rule; EDX carries each number's address to rtl_parse_decimal
    {0x0043690fu, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_seconds_to_time
    {0x00436a4fu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_is_leap_year
    {0x00436a8au, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_rule_day
    {0x00436b6fu, {R(ECX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_dst_rules_reversed
    {0x00436ba3u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_is_daylight_time
    {0x00436e66u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_compare_rule_time
    {0x00436e96u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_getpid
    {0x00436e9cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_flush_stream; preserves EBX, ECX, EDX, ESI, EDI and EBP, as its description says
    {0x00436f75u, {R(EDX) | R(EBX) | R(EBP), R(EAX), 0}},  // rtl_ftell
    {0x00436fb7u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX) | R(EDX) | R(EBX), 0}},  // rtl_remove
    {0x004373bcu, {R(EBP), 0, 0}},  // snd_convert_u8_mono
    {0x004373cdu, {R(EBP), 0, 0}},  // snd_convert_s8_mono
    {0x004373d9u, {R(EBP), 0, 0}},  // snd_convert_u8_lr
    {0x004373f8u, {R(EBP), 0, 0}},  // snd_convert_s8_lr
    {0x0043740cu, {R(EBP), 0, 0}},  // snd_convert_u8_rl
    {0x0043742bu, {R(EBP), 0, 0}},  // snd_convert_s8_rl
    {0x0043743fu, {R(EBP), 0, 0}},  // snd_convert_u8_split_lr
    {0x0043745cu, {R(EBP), 0, 0}},  // snd_convert_s8_split_lr
    {0x0043746eu, {R(EBP), 0, 0}},  // snd_convert_u8_split_rl
    {0x0043748bu, {R(EBP), 0, 0}},  // snd_convert_s8_split_rl
    {0x0043749du, {R(EBP), 0, 0}},  // snd_convert_u16_mono
    {0x004374b1u, {R(EBP), 0, 0}},  // snd_convert_s16_mono
    {0x004374c0u, {R(EBP), 0, 0}},  // snd_convert_u16_mono_msb_first
    {0x004374d6u, {R(EBP), 0, 0}},  // snd_convert_s16_mono_msb_first
    {0x004374e7u, {R(EBP), 0, 0}},  // snd_convert_u16_lr
    {0x00437508u, {R(EBP), 0, 0}},  // snd_convert_s16_lr
    {0x0043751eu, {R(EBP), 0, 0}},  // snd_convert_u16_rl
    {0x0043753fu, {R(EBP), 0, 0}},  // snd_convert_s16_rl
    {0x00437555u, {R(EBP), 0, 0}},  // snd_convert_u16_lr_msb_first
    {0x0043757au, {R(EBP), 0, 0}},  // snd_convert_s16_lr_msb_first
    {0x00437594u, {R(EBP), 0, 0}},  // snd_convert_u16_rl_msb_first
    {0x004375b9u, {R(EBP), 0, 0}},  // snd_convert_s16_rl_msb_first
    {0x004375d3u, {R(EBP), 0, 0}},  // snd_convert_u16_split_lr
    {0x004375f6u, {R(EBP), 0, 0}},  // snd_convert_s16_split_lr
    {0x0043760eu, {R(EBP), 0, 0}},  // snd_convert_u16_split_rl
    {0x00437631u, {R(EBP), 0, 0}},  // snd_convert_s16_split_rl
    {0x00437649u, {R(EBP), 0, 0}},  // snd_convert_u16_split_lr_msb_first
    {0x00437670u, {R(EBP), 0, 0}},  // snd_convert_s16_split_lr_msb_first
    {0x0043768cu, {R(EBP), 0, 0}},  // snd_convert_u16_split_rl_msb_first
    {0x004376b3u, {R(EBP), 0, 0}},  // snd_convert_s16_split_rl_msb_first
    {0x004376cfu, {R(EBP), 0, 0}},  // snd_convert_u8_mono_clip
    {0x004376fcu, {R(EBP), 0, 0}},  // snd_convert_s8_mono_clip
    {0x00437724u, {R(EBP), 0, 0}},  // snd_convert_u8_lr_clip
    {0x0043777du, {R(EBP), 0, 0}},  // snd_convert_s8_lr_clip
    {0x004377cbu, {R(EBP), 0, 0}},  // snd_convert_u8_rl_clip
    {0x00437824u, {R(EBP), 0, 0}},  // snd_convert_s8_rl_clip
    {0x00437872u, {R(EBP), 0, 0}},  // snd_convert_u8_split_lr_clip
    {0x004378c9u, {R(EBP), 0, 0}},  // snd_convert_s8_split_lr_clip
    {0x00437915u, {R(EBP), 0, 0}},  // snd_convert_u8_split_rl_clip
    {0x0043796cu, {R(EBP), 0, 0}},  // snd_convert_s8_split_rl_clip
    {0x004379b8u, {R(EBP), 0, 0}},  // snd_convert_u16_mono_clip
    {0x004379e8u, {R(EBP), 0, 0}},  // snd_convert_s16_mono_clip
    {0x00437a13u, {R(EBP), 0, 0}},  // snd_convert_u16_mono_msb_first_clip
    {0x00437a45u, {R(EBP), 0, 0}},  // snd_convert_s16_mono_msb_first_clip
    {0x00437a72u, {R(EBP), 0, 0}},  // snd_convert_u16_lr_clip
    {0x00437acdu, {R(EBP), 0, 0}},  // snd_convert_s16_lr_clip
    {0x00437b1du, {R(EBP), 0, 0}},  // snd_convert_u16_rl_clip
    {0x00437b78u, {R(EBP), 0, 0}},  // snd_convert_s16_rl_clip
    {0x00437bc8u, {R(EBP), 0, 0}},  // snd_convert_u16_lr_msb_first_clip
    {0x00437c27u, {R(EBP), 0, 0}},  // snd_convert_s16_lr_msb_first_clip
    {0x00437c7bu, {R(EBP), 0, 0}},  // snd_convert_u16_rl_msb_first_clip
    {0x00437cdau, {R(EBP), 0, 0}},  // snd_convert_s16_rl_msb_first_clip
    {0x00437d2eu, {R(EBP), 0, 0}},  // snd_convert_u16_split_lr_clip
    {0x00437d8bu, {R(EBP), 0, 0}},  // snd_convert_s16_split_lr_clip
    {0x00437dddu, {R(EBP), 0, 0}},  // snd_convert_u16_split_rl_clip
    {0x00437e3au, {R(EBP), 0, 0}},  // snd_convert_s16_split_rl_clip
    {0x00437e8cu, {R(EBP), 0, 0}},  // snd_convert_u16_split_lr_msb_first_clip
    {0x00437eedu, {R(EBP), 0, 0}},  // snd_convert_s16_split_lr_msb_first_clip
    {0x00437f43u, {R(EBP), 0, 0}},  // snd_convert_u16_split_rl_msb_first_clip
    {0x00437fa4u, {R(EBP), 0, 0}},  // snd_convert_s16_split_rl_msb_first_clip
    {0x00437ffau, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_mono_to_mono
    {0x0043801bu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_mono_to_stereo
    {0x0043803fu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_lr_to_mono
    {0x0043806bu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_lr_to_stereo
    {0x0043809du, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_rl_to_mono
    {0x004380c9u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u8_rl_to_stereo
    {0x004380fbu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_mono_to_mono
    {0x0043811fu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_mono_to_stereo
    {0x00438146u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_lr_to_mono
    {0x00438174u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_lr_to_stereo
    {0x004381a8u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_rl_to_mono
    {0x004381d6u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_u16_rl_to_stereo
    {0x0043820au, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_mono_to_mono
    {0x00438226u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_mono_to_stereo
    {0x00438245u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_lr_to_mono
    {0x00438266u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_lr_to_stereo
    {0x0043828du, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_rl_to_mono
    {0x004382aeu, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s8_rl_to_stereo
    {0x004382d5u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_mono_to_mono
    {0x004382f4u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_mono_to_stereo
    {0x00438316u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_lr_to_mono
    {0x00438339u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_lr_to_stereo
    {0x00438362u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_rl_to_mono
    {0x00438385u, {R(ECX) | R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_s16_rl_to_stereo
    {0x004383aeu, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_mono_to_mono_rate
    {0x004383dau, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_mono_to_stereo_rate
    {0x00438409u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_lr_to_mono_rate
    {0x00438443u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_lr_to_stereo_rate
    {0x00438483u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_rl_to_mono_rate
    {0x004384bdu, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u8_rl_to_stereo_rate
    {0x004384fdu, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_mono_to_mono_rate
    {0x0043852fu, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_mono_to_stereo_rate
    {0x00438564u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_lr_to_mono_rate
    {0x004385a0u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_lr_to_stereo_rate
    {0x004385e2u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_rl_to_mono_rate
    {0x0043861eu, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_u16_rl_to_stereo_rate
    {0x00438660u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_mono_to_mono_rate
    {0x00438687u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_mono_to_stereo_rate
    {0x004386b1u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_lr_to_mono_rate
    {0x004386e0u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_lr_to_stereo_rate
    {0x00438715u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_rl_to_mono_rate
    {0x00438744u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s8_rl_to_stereo_rate
    {0x00438779u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s16_mono_to_mono_rate
    {0x004387a6u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s16_mono_to_stereo_rate
    {0x004387d6u, {R(EDX), R(ECX) | R(ESI) | R(EDI), 0}},  // snd_mix_s16_lr_to_mono_rate
    {0x00438807u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 3Bh); ESI and EDI come back past the frames it read and the values it added
    {0x0043883eu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 3Eh); ESI and EDI come back past the frames it read and the values it added
    {0x0043886fu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 3Fh); ESI and EDI come back past the frames it read and the values it added
    {0x004388a6u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 40h); ESI and EDI come back past the frames it read and the values it added
    {0x004388c2u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 41h); ESI and EDI come back past the frames it read and the values it added
    {0x004388e8u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 42h); ESI and EDI come back past the frames it read and the values it added
    {0x00438909u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 43h); ESI and EDI come back past the frames it read and the values it added
    {0x00438934u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 46h); ESI and EDI come back past the frames it read and the values it added
    {0x00438955u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 47h); ESI and EDI come back past the frames it read and the values it added
    {0x00438980u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 48h); ESI and EDI come back past the frames it read and the values it added
    {0x0043899fu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 49h); ESI and EDI come back past the frames it read and the values it added
    {0x004389c8u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 4Ah); ESI and EDI come back past the frames it read and the values it added
    {0x004389eau, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 4Bh); ESI and EDI come back past the frames it read and the values it added
    {0x00438a16u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 4Eh); ESI and EDI come back past the frames it read and the values it added
    {0x00438a38u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 4Fh); ESI and EDI come back past the frames it read and the values it added
    {0x00438a64u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 60h); ESI and EDI come back past the frames it read and the values it added
    {0x00438a8bu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 61h); ESI and EDI come back past the frames it read and the values it added
    {0x00438abcu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 62h); ESI and EDI come back past the frames it read and the values it added
    {0x00438aebu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 63h); ESI and EDI come back past the frames it read and the values it added
    {0x00438b24u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 66h); ESI and EDI come back past the frames it read and the values it added
    {0x00438b53u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 67h); ESI and EDI come back past the frames it read and the values it added
    {0x00438b8cu, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 68h); ESI and EDI come back past the frames it read and the values it added
    {0x00438bb9u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 69h); ESI and EDI come back past the frames it read and the values it added
    {0x00438bf0u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 6Ah); ESI and EDI come back past the frames it read and the values it added
    {0x00438c20u, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 6Bh); ESI and EDI come back past the frames it read and the values it added
    {0x00438c5au, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 6Eh); ESI and EDI come back past the frames it read and the values it added
    {0x00438c8au, {R(EDX), R(ESI) | R(EDI), 0}},  // snd_mix_loop (mode 6Fh); ESI and EDI come back past the frames it read and the values it added
    {0x00438cc4u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_mix_sample
    {0x00438ec5u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // snd_copy_build_buffer
    {0x00438f57u, {R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX) | R(ECX), 0}},  // snd_clear_build_buffer
    {0x00438f83u, {R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // snd_lock_mixer; ECX and EDX not kept: lock_linear_range changes them
    {0x00438fdbu, {R(EAX) | R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EDX), 0}},  // rtl_string_put_char
    {0x0043901eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // rtl_init_streams
    {0x00439095u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), 0, 0}},  // rtl_close_streams_at_exit
    {0x004390a6u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_close_all_streams
    {0x004390feu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_stream_put_char
    {0x004391a2u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_alloc_stream_buffer
    {0x00439219u, {R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_format_engine
    {0x004395b8u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_parse_format_spec; EDX is the FormatSpec for the flag parser
    {0x004396f6u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_parse_format_flags; ESI and EDI kept: its step (clear +20, consume the flag characters) writes no register but EAX
    {0x00439755u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_far_strnlen
    {0x00439779u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_wide_strnlen
    {0x0043979cu, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_hex_field
    {0x004397fau, {R(ECX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_format_fixed
    {0x004398f6u, {R(EBP) | R(ESI) | R(EDI), R(EAX) | R(EDX), 0}},  // rtl_format_convert; ECX holds the text, EBX the radix or limit of the routines it calls
    {0x00439ddfu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_strupr; no result, EAX changed
    {0x00439df7u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_errno_address
    {0x00439dfdu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dos_error_address
    {0x00439edbu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_set_break
    {0x00439fa6u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_lock_ds_loader
    {0x0043a014u, {R(ECX) | R(EBX) | R(EBP), 0, 0}},  // rtl_fatal_error
    {0x0043a031u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_init_environment
    {0x0043a105u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fgetc
    {0x0043a18eu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_fill_and_get
    {0x0043a1bdu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_fill_buffer
    {0x0043a269u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_tell; ESI kept for its callers: its steps never write ESI and rtl_fseek (unit 42) holds the stream in ESI across it
    {0x0043a27au, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_write_raw
    {0x0043a2eeu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fflush; EAX = rtl_flush_stream's result for a stream, 0 for all; it keeps all but EAX for 0, and as rtl_flush_stream for a stream
    {0x0043a2feu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_delete_file
    {0x0043a344u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_utoa
    {0x0043a38eu, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_itoa
    {0x0043a3a9u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fixed_fatal_error
    {0x0043a3e0u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_ultoa
    {0x0043a42au, {R(ECX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_ltoa
    {0x0043a445u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_ctrl_c_handler; an interrupt handler: its return path restores every register
    {0x0043a4dau, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_ctrl_break_handler; an interrupt handler: its return path restores every register
    {0x0043a552u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_dpmi_host_test
    {0x0043a5e6u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // rtl_restore_ctrl_c_vector
    {0x0043a797u, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // rtl_restore_break_vectors
    {0x0043a79cu, {R(ECX) | R(EDX) | R(EBX) | R(EBP), 0, 0}},  // rtl_restore_ctrl_break_vector
    {0x0043aa0au, {R(ECX) | R(EBX) | R(EBP), R(EAX), 0}},  // rtl_debugger_hook; ECX and EBX kept: the path that returns only sets EAX = 0
    {0x0043aa30u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_flushall; EAX = the count of rtl_flush_streams, which it goes on in; ESI and EDI kept: it goes on in rtl_flush_streams, whose steps and rtl_flush_stream never write them
    {0x0043aa35u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_flush_streams; ESI and EDI kept: neither its steps nor rtl_flush_stream write them
    {0x0043aa64u, {R(EDX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_getche; ESI kept: neither its steps nor DOS function 01h write ESI
    {0x0043aa81u, {R(ECX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_read_raw; ESI kept: its steps, DOS function 3Fh and rtl_set_errno_from_dos never write ESI
    {0x0043aaa0u, {R(EBP), R(EAX), 0}},  // rtl_abort
    {0x0043aaaau, {R(EDX) | R(EBP) | R(ESI), R(EAX), 0}},  // rtl_raise_fpe
    {0x0043ab94u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(EDI), R(EAX), 0}},  // rtl_raise
    {0x0043ac56u, {0, 0, 0}},  // rtl_chain_interrupt
    {0x0043ac6fu, {R(EDX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_set_pm_vector
    {0x0043acd4u, {R(EDX) | R(EBP), 0, 0}},  // rtl_abnormal_exit; EDX named as kept
    {0x0043ad79u, {R(EAX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_restore_vector; saves EAX, EBX, EDX (ECX changed by the IRQ vector setter)
    {0x0043adebu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fpu_exception_irq
    {0x0043adf8u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fpu_exception
    {0x0043b0f9u, {R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_vector_irq; EAX, ECX, EBX and EDX changed
    {0x0043b153u, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_vector_kind1; EAX and EDX changed
    {0x0043b1aau, {R(ECX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_vector_kind0; EAX and EDX changed
    {0x0043b21eu, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_save_state
    {0x0043b223u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_restore_state
    {0x0043b227u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fpu_setup
    {0x0043b262u, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), 0, 0}},  // rtl_fpu_init
    {0x0043b2aeu, {R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(ESI) | R(EDI), R(EAX), 0}},  // rtl_fpu_type_test
};

const Row* find_row(uint32_t address) {
  const Row* const row = std::lower_bound(std::begin(ROWS), std::end(ROWS), address,
                                          [](const Row& r, uint32_t a) { return r.address < a; });
  return row != std::end(ROWS) && row->address == address ? row : nullptr;
}

}  // namespace

StubContract harness_routine_contract(uint32_t address) {
  const Row* const row = find_row(address);
  return row ? row->contract : StubContract{};
}

bool harness_routine_listed(uint32_t address) { return find_row(address) != nullptr; }

namespace {
// Made-up routines of the harness's own tests, by address.
std::map<uint32_t, int32_t> declared_releases;
}  // namespace

void harness_declare_releases(uint32_t address, int32_t bytes) { declared_releases[address] = bytes; }
void harness_forget_declared_releases() { declared_releases.clear(); }

int32_t harness_routine_releases(uint32_t address) {
  if (const auto it = declared_releases.find(address); it != declared_releases.end()) return it->second;
  // Every routine returns with a plain near RET (the caller removes any stack
  // arguments) but these, which remove their own or never come back through
  // their RET.
  switch (address) {
    case 0x004002a8u: return 8;  // decode_lzw_image: y and the colour offset
    case 0x0042ca70u: return 4;  // rtl_dos_read: the count's address
    case 0x0042ca9au: return 4;  // rtl_dos_write: the same argument as rtl_dos_read
    case 0x0042eb85u: return 4;  // rtl_open_stream: the stream
    case 0x0041d59fu:            // scheduler_next: goes on on the next process's stack
    case 0x004276b4u:            // distance_image_process: a process, never returns
    case 0x00427784u:            // watch_action_303_process: a process, never returns
    case 0x0042cac3u:            // rtl_exit: ends the program
    case 0x0042cadbu:            // rtl_exit_quick: ends the program
    case 0x0042cf89u:            // rtl_fatal_exit: ends the program
    case 0x00435c9cu:            // rtl_call_main: moves to the program's stack, ends through the exit
      return ROUTINE_NEVER_RETURNS;
    default: return 0;
  }
}
