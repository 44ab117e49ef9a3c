// The registers each guest routine is entered with as its inputs, as its
// description gives them. At every call of or jump to a routine listed here
// (and at every entry of a stub standing for one), an input that holds the
// poison a stub left fails the running test (tests/support/call_check.cpp):
// the stub's routine keeps or hands back that register in truth, or the test
// starts the routine with less than its callers give it.
//
// A row names the inputs that are always in force; a second mask names inputs
// that count only while a register ANDed with a mask is non-zero (the comment
// says when). An input that no test can judge is left out of a row with the
// reason ("leaves out ...: why").
#include "support/guest_harness.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t R(GuestReg reg) { return static_cast<uint8_t>(1u << reg); }

struct InputRow {
  uint32_t address;
  RoutineInputs inputs;
};

// By address; the routine's name in the comment.
constexpr InputRow INPUT_ROWS[] = {
    {0x00400003u, {R(EAX)}},  // start_sample
    {0x00400010u, {R(EAX)}},  // start_sample
    {0x004000b8u, {R(EAX)}},  // start_sample_looped
    {0x00400870u, {R(EAX) | R(EDX)}},  // load_file_record
    {0x00400d84u, {R(EAX)}},  // save_file_record
    {0x00400de0u, {R(EAX) | R(EDX)}},  // load_to_low_pool
    {0x00401190u, {R(EAX) | R(EDX)}},  // load_bank_file
    {0x00401a30u, {R(EAX)}},  // ensure_record_loaded
    {0x00401c90u, {R(EAX) | R(EDX)}},  // load_slot_banks
    {0x00401dd4u, {R(EAX)}},  // slot_bank_base
    {0x00401e04u, {R(EAX)}},  // resolve_bank_address
    {0x00402494u, {R(EAX) | R(EDX)}},  // alloc_dos_block_locked
    {0x004025a0u, {R(EAX) | R(EDX) | R(EBX)}},  // dpmi_set_real_mode_vector
    {0x0040295cu, {R(EAX) | R(EDX)}},  // guest_main
    {0x00404348u, {R(ECX) | R(ESI) | R(EDI)}},  // find_first_visible_item
    {0x00404382u, {R(EAX) | R(ECX) | R(EDX) | R(EBP) | R(EDI)}},  // cull_layer
    {0x00404413u, {R(ECX) | R(EDX) | R(EBP) | R(ESI)}},  // spawn_visible_items
    {0x004044ecu, {R(EBX) | R(EBP) | R(ESI) | R(EDI)}},  // spawn_item
    {0x0040458bu, {R(ECX) | R(EDX) | R(EDI)}},  // cull_object_list
    {0x00404667u, {R(EAX) | R(ECX) | R(EDX) | R(EBX) | R(EBP) | R(EDI)}},  // cull_layer_entry
    {0x00404d2du, {R(EAX)}},  // start_scene
    {0x00404f52u, {R(EDI)}},  // scroll_to_object
    {0x0040547eu, {R(EAX)}},  // read_option
    {0x0040548fu, {R(EAX)}},  // read_counter
    {0x004054a0u, {R(EAX) | R(EBX)}},  // add_to_counter
    {0x004054b4u, {R(EAX)}},  // increment_counter
    {0x004054c1u, {R(EAX)}},  // clear_counter
    {0x00405510u, {R(EBX) | R(EDI)}},  // call_on_ebp_stack
    {0x00405d03u, {R(EDI)}},  // expand_text
    {0x004061f1u, {R(EDI)}},  // next_text_char
    {0x0040620cu, {R(EDI)}},  // next_directive_char
    {0x004062e9u, {R(EDI)}},  // measure_text_line
    {0x004063b5u, {R(EDI)}},  // format_decimal_grouped
    {0x004063e1u, {R(ECX) | R(EDI)}},  // format_decimal
    {0x004064a0u, {R(ECX) | R(EDI)}},  // format_hex
    {0x00406580u, {R(ECX) | R(EDI)}},  // format_bcd
    {0x0040668cu, {R(EDI)}},  // run_descriptor_list
    {0x00406698u, {R(EDI)}},  // load_descriptor24
    {0x004066c7u, {R(EDI)}},  // call_descriptor24
    {0x004066f0u, {R(EAX)}},  // bios_set_video_mode
    {0x004068cbu, {R(ESI) | R(EDI)}},  // copy_screen_320x200
    {0x00406be3u, {R(EAX) | R(EBX) | R(EDI)}},  // fill_screen_320x200
    {0x00406d74u, {R(EBP) | R(ESI) | R(EDI)}},  // copy_changed_dwords_320x200
    {0x004078e0u, {R(EAX) | R(EBP)}},  // ai_script_run_with_reactions
    {0x0040791du, {R(ESI)}},  // player1_drop_in
    {0x0040794bu, {R(ESI)}},  // player2_drop_in
    {0x00407ac1u, {R(ESI)}},  // player1_jump_in
    {0x00407b06u, {R(ESI)}},  // player2_jump_in
    {0x00407ca1u, {R(ESI)}},  // player1_fighter_start
    {0x00407cadu, {R(ESI)}},  // player2_fighter_start
    {0x00408067u, {R(EBP)}},  // ai_walk_to_distance
    {0x00408250u, {R(EAX) | R(ECX) | R(EBX) | R(EBP)}},  // ai_attack_sequence
    {0x004086fau, {R(EBP)}},  // ai_walk_away_distance
    {0x00408d2du, {R(EBP)}},  // wait_while_opponent_airborne_facing
    {0x00408d47u, {R(EBP)}},  // wait_while_opponent_airborne_calling
    {0x00408da3u, {R(EBP)}},  // wait_for_opponent_descent
    {0x00409168u, {R(EAX) | R(EBX)}},  // player_words_58_count_reaches_level_limit
    {0x00409188u, {R(EBX)}},  // player_words_58_count
    {0x00409563u, {R(EAX)}},  // ai_decide_409563
    {0x004099c6u, {R(EAX)}},  // random_chance_by_level
    {0x004099dfu, {R(EBP)}},  // wait_while_opponent_action_1xx
    {0x00409a32u, {R(EBP)}},  // wait_while_processes_2002_200d_2012
    {0x00409babu, {R(ESI) | R(EDI)}},  // ai_move_check_distance
    {0x00409bf3u, {R(ESI) | R(EDI)}},  // ai_throw_check
    {0x00409c26u, {R(EAX)}},  // level_table_word
    {0x00409c33u, {R(EAX) | R(EDI)}},  // kind_table_jump
    {0x00409c3au, {R(EAX) | R(EBX)}},  // random_table_jump
    {0x00409c44u, {R(ESI) | R(EDI)}},  // fighter_idle
    {0x00409c82u, {R(EAX) | R(EDI)}},  // kind_table_byte
    {0x00409c8au, {R(EAX) | R(EDI)}},  // kind_table_word
    {0x00409c92u, {R(EAX) | R(EDI)}},  // kind_table_dword
    {0x00409c99u, {R(EAX) | R(EDI)}},  // kind_table_call
    {0x00409ca6u, {R(EDI)}},  // script_select_for_kind
    {0x00409cbeu, {R(ESI) | R(EDI)}},  // fighter_start_stance
    {0x00409cf2u, {R(EBP) | R(ESI)}},  // player1_fighter_process
    {0x00409d28u, {R(EBP) | R(ESI)}},  // player2_fighter_process
    {0x00409d84u, {R(ESI) | R(EDI)}},  // player_input_loop
    {0x00409e22u, {R(EAX) | R(ESI)}},  // player1_fighter_create
    {0x00409e93u, {R(EAX) | R(ESI)}},  // player2_fighter_create
    {0x00409f53u, {R(EAX) | R(EBX) | R(ESI), R(ECX), EBX, 0xFFFFFFFFu}},  // fighter_object_create; ECX only when EBX is non-zero (the tag of the linked objects)
    {0x0040a004u, {R(ESI)}},  // fighter_object_create_kind2
    {0x0040a0b2u, {R(ESI) | R(EDI)}},  // fighter_jump_straight
    {0x0040a114u, {R(ESI) | R(EDI)}},  // fighter_crouch
    {0x0040a130u, {R(ESI) | R(EDI)}},  // fighter_crouch
    {0x0040a16cu, {R(ESI) | R(EDI)}},  // fighter_crouch
    {0x0040a203u, {R(ESI) | R(EDI)}},  // fighter_stand_up_script
    {0x0040a221u, {R(ESI) | R(EDI)}},  // fighter_play_script7
    {0x0040a249u, {R(ESI) | R(EDI)}},  // fighter_play_crouch_block_script
    {0x0040a287u, {R(ESI) | R(EDI)}},  // fighter_play_script10_with_sound
    {0x0040a357u, {R(ESI) | R(EDI)}},  // fighter_crouch_block_loop
    {0x0040a3b6u, {R(ESI) | R(EDI)}},  // fighter_crouch_block_loop
    {0x0040a470u, {R(ESI) | R(EDI)}},  // fighter_play_script13
    {0x0040a70cu, {R(ESI)}},  // opponent_stop
    {0x0040a717u, {R(EDI)}},  // object_stop
    {0x0040a71eu, {R(EAX) | R(EDI)}},  // player_set_walk_velocity
    {0x0040a740u, {R(ESI) | R(EDI)}},  // fighter_play_script16
    {0x0040a7d7u, {R(ESI) | R(EDI)}},  // store_ground_y
    {0x0040a80au, {R(ESI)}},  // read_direction_bits
    {0x0040a822u, {R(ESI)}},  // block_button_held
    {0x0040a854u, {R(ESI) | R(EDI)}},  // fighter_block
    {0x0040acc4u, {R(ESI) | R(EDI)}},  // fighter_move_010e
    {0x0040ad86u, {R(ESI) | R(EDI)}},  // fighter_move_0114
    {0x0040adfcu, {R(ESI) | R(EDI)}},  // fighter_can_throw
    {0x0040ae62u, {R(ESI) | R(EDI)}},  // fighter_throw
    {0x0040af87u, {R(ESI) | R(EDI)}},  // fighter_move_010f
    {0x0040b002u, {R(EAX) | R(EBX) | R(EBP)}},  // air_attack_loop; EAX = the descriptor number and EBX = the tick budget, as its algorithm gives them
    {0x0040b0a5u, {R(ESI) | R(EDI)}},  // opponent_distance_x
    {0x0040b10au, {R(ESI) | R(EDI)}},  // player_recent_move_code
    {0x0040b1bfu, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_attack_script36h
    {0x0040b218u, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_attack_script26h
    {0x0040b255u, {R(ESI) | R(EDI)}},  // fighter_attack_script26h
    {0x0040b269u, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_attack_script3Dh
    {0x0040b2b1u, {R(EAX) | R(EBP)}},  // fighter_play_script_action0
    {0x0040b2e1u, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_play_script25h
    {0x0040b39au, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_attack_script28h
    {0x0040b591u, {R(EAX) | R(ESI) | R(EDI)}},  // attack_check_hit
    {0x0040b89au, {R(EAX) | R(EDI)}},  // kind_attack_descriptor
    {0x0040b8bcu, {R(EAX)}},  // set_walk_velocity_away
    {0x0040b8ceu, {R(EAX)}},  // set_walk_velocity_toward
    {0x0040b8e0u, {R(ESI)}},  // opponent_set_move_table_a
    {0x0040b8ebu, {R(EDI)}},  // player_set_move_table_a
    {0x0040b8f2u, {R(EDI)}},  // player_set_move_table_b
    {0x0040b8f7u, {R(EDX) | R(EDI)}},  // player_set_move_table
    {0x0040b90du, {R(ESI) | R(EDI)}},  // fighter_draw_in_front
    {0x0040b926u, {R(ESI) | R(EDI)}},  // opponent_draw_in_front
    {0x0040b93fu, {R(EDI)}},  // apply_damage
    {0x0040b963u, {R(EAX) | R(EBX) | R(EBP)}},  // fighter_prepare_and_play_behind; EAX and EBX: its interface takes the inputs of fighter_prepare_and_play (ticks per image, action word), which it pushes and hands on
    {0x0040b971u, {R(EAX) | R(EBX) | R(EBP)}},  // fighter_prepare_and_play
    {0x0040b9bfu, {R(ESI) | R(EDI)}},  // holding_away_from_opponent
    {0x0040b9ebu, {R(ESI) | R(EDI)}},  // holding_toward_opponent
    {0x0040ba17u, {R(ESI)}},  // opponent_is_blocking
    {0x0040baa8u, {R(ESI)}},  // opponent_is_airborne
    {0x0040bac6u, {R(ESI) | R(EDI)}},  // fighter_is_airborne
    {0x0040baceu, {R(ESI)}},  // opponent_is_input_controlled
    {0x0040baddu, {R(ESI)}},  // fighter_is_input_controlled
    {0x0040bae7u, {R(ESI) | R(EDI)}},  // object_faces_opponent
    {0x0040bb15u, {R(EAX) | R(EDI)}},  // object_kind_is
    {0x0040c51au, {R(EBP) | R(ESI)}},  // enter_score_table_if_qualified
    {0x0040c604u, {R(EAX)}},  // score_digits_value
    {0x0040c6f5u, {R(EAX) | R(ECX) | R(EBP)}},  // next_opponent_enter
    {0x0040c895u, {R(EBX)}},  // pending_fighter_enter
    {0x0040c999u, {R(EAX)}},  // fighter_process_mark
    {0x0040c9afu, {R(EAX)}},  // fighter_process_inherit
    {0x0040cda1u, {R(ESI)}},  // announce_pictures
    {0x0040cf03u, {R(EDI)}},  // announce_step_both
    {0x0040cfb1u, {R(ECX)}},  // player_margin_at
    {0x0040d278u, {R(EDX) | R(EBX)}},  // drop_out_player
    {0x0040d284u, {R(EDI)}},  // continue_show_digit
    {0x0040db78u, {R(EAX)}},  // difficulty_table_byte
    {0x0040de1eu, {R(EAX)}},  // lookup_byte_in_selected_table
    {0x0040de30u, {R(EAX)}},  // lookup_byte_pair_in_selected_table
    {0x0040de49u, {R(ESI)}},  // demo_match_setup
    {0x0040e1eeu, {R(EAX)}},  // chain_vertical_extent
    {0x0040e241u, {R(EBX)}},  // level_index_add
    {0x0040e2b5u, {R(ESI)}},  // final_opponent_sequence
    {0x0040e3a8u, {R(ESI)}},  // attract_process
    {0x0040e3f4u, {R(ESI)}},  // attract_loop
    {0x0040e552u, {R(ESI)}},  // attract_resume
    {0x0040e5c7u, {R(ESI)}},  // attract_sound_off
    {0x0040e5d8u, {R(ESI)}},  // attract_options_init
    {0x0040ec12u, {R(EDI)}},  // draw_text_at
    {0x0040ec3bu, {R(EDI)}},  // show_picture
    {0x0040ec4cu, {R(EAX) | R(EDI)}},  // draw_picture
    {0x0040ecaeu, {R(EDI)}},  // play_picture_animation
    {0x0040ed1au, {R(EDX) | R(EDI)}},  // copy_string
    {0x0040ed29u, {R(EAX) | R(EDX)}},  // append_decimal
    {0x0040ee11u, {R(ESI)}},  // credits_screen
    {0x0040ee9eu, {R(ESI)}},  // start_credits_text_process
    {0x0040eed1u, {R(EDX) | R(ESI)}},  // create_process_same_id
    {0x0040f32bu, {R(EDI)}},  // effect_impact_sparks
    {0x0040f427u, {R(EDI)}},  // effect_pair_drop
    {0x0040f466u, {R(EDI)}},  // particle_burst
    {0x0040f4e9u, {R(ESI) | R(EDI)}},  // particle_straight_reverse
    {0x0040f508u, {R(EDI)}},  // particle_straight
    {0x0040f521u, {R(EDI)}},  // particle_arc
    {0x0040f5acu, {R(EDI)}},  // particle_drop_delayed
    {0x0040f632u, {R(EDI)}},  // particle_from_kind_point
    {0x0040f719u, {R(EDI)}},  // particle_scatter_delayed
    {0x0040f73eu, {R(EDI)}},  // particle_scatter
    {0x0040f77au, {R(EDI)}},  // particle_straight_fast
    {0x0040f7b4u, {R(EDI)}},  // show_object_run_script
    {0x0040f7d9u, {R(EDI)}},  // particle_drop
    {0x0040f815u, {R(ESI) | R(EDI)}},  // play_effect_run_script
    {0x0040f89eu, {R(EDI)}},  // delete_object_and_exit
    {0x0040f8aau, {R(ESI) | R(EDI)}},  // spawn_moving_object
    {0x0040f91cu, {R(ESI) | R(EDI)}},  // fighter_loser_check
    {0x0040f956u, {R(ESI) | R(EDI)}},  // fighter_round_result_p1
    {0x0040f95du, {R(ESI) | R(EDI)}},  // fighter_round_result_p2
    {0x0040f970u, {R(ESI) | R(EDI)}},  // fighter_dispatch_by_kind
    {0x0040fbbfu, {R(EDI)}},  // find_process_2005_for_object
    {0x0040fbdfu, {R(ESI) | R(EDI)}},  // fighter_round_lost
    {0x0040fcb2u, {R(ESI) | R(EDI)}},  // fighter_fall_shake
    {0x00410160u, {R(EAX) | R(EDI)}},  // bonus_show_player_text
    {0x004101cau, {R(EAX)}},  // bonus_process_park
    {0x004101deu, {R(EAX)}},  // bonus_block_create
    {0x0041024du, {R(EAX) | R(EBX) | R(EDI)}},  // set_pair_x_speed
    {0x00410284u, {R(EAX)}},  // bonus_frame_create
    {0x004102b5u, {R(EAX)}},  // bonus_figure_create
    {0x004105a2u, {R(EDI)}},  // meter_drain
    {0x004106bfu, {R(ESI)}},  // set_id_sound_51; leaves out EAX: only AX, the player number, is read, and the strike routines load AX alone
    {0x004107ddu, {R(EDI)}},  // marker_shift_and_wait; leaves out EAX: only AX, the shift, is read, and the marker processes load AX alone
    {0x00410926u, {R(ESI)}},  // bonus_fragment_create
    {0x004109aau, {R(ESI)}},  // charge_sound_a
    {0x004109b6u, {R(ESI)}},  // charge_sound_b
    {0x00410ae0u, {R(EBP)}},  // display_list_move_and_draw
    {0x00410f4cu, {R(EBX) | R(EDI)}},  // draw_timer_digit
    {0x00410f6au, {R(EBP) | R(ESI) | R(EDI)}},  // fighter_keep_in_bounds
    {0x00410fb7u, {R(ESI) | R(EDI)}},  // draw_score_digits; leaves out EBX: only BL, the left-aligned flag, is read (its first step sets BH = 0), and the status display loads BL alone
    {0x00411003u, {R(ESI)}},  // chain_copy_velocity
    {0x00411044u, {R(EAX) | R(EBX)}},  // display_list_set_velocity
    {0x00411053u, {R(ECX) | R(EDI)}},  // object_add_linked
    {0x00411085u, {R(EAX) | R(EDI)}},  // linked_object_refresh
    {0x004111b8u, {R(EDI)}},  // object_outside_window
    {0x00411307u, {R(EAX)}},  // display_list_insert_a
    {0x00411311u, {R(EAX)}},  // display_list_insert_d
    {0x0041131bu, {R(EAX)}},  // display_list_insert_c
    {0x00411325u, {R(EAX)}},  // display_list_insert_selected
    {0x00411330u, {R(EAX)}},  // display_list_insert_b
    {0x0041135au, {R(EAX)}},  // display_list_remove_a
    {0x00411362u, {R(EAX)}},  // display_list_remove_d
    {0x0041136au, {R(EAX)}},  // display_list_remove_c
    {0x00411372u, {R(EAX)}},  // display_list_remove_b
    {0x00411378u, {R(EAX) | R(ECX) | R(EDX)}},  // display_list_remove
    {0x00411393u, {R(EBX) | R(EDI)}},  // object_set_image
    {0x00411397u, {R(EDX) | R(EBX) | R(EDI)}},  // object_set_image_flags
    {0x0041142cu, {R(EDI)}},  // object_anchor_point
    {0x00411469u, {R(EAX) | R(EBX)}},  // image_anchor_offset; leaves out EDX: only DL, the flags byte, is read (its bit 4 mirrors the x offset), and callers load DL alone over whatever the last call left in the rest of EDX
    {0x004114a8u, {R(ESI) | R(EDI)}},  // shapeshifter_start
    {0x004114c8u, {R(ESI) | R(EDI)}},  // shapeshifter_morph_restart
    {0x004114e1u, {R(ESI) | R(EDI)}},  // shapeshifter_wait
    {0x0041153fu, {R(ESI) | R(EDI)}},  // shapeshifter_back_off
    {0x004115b0u, {R(ESI) | R(EDI)}},  // shapeshifter_ai
    {0x00411608u, {R(ESI) | R(EDI)}},  // shapeshifter_kind8_decide
    {0x00411663u, {R(ESI) | R(EDI)}},  // shapeshifter_retreat_and_stand
    {0x004116cbu, {R(ESI) | R(EDI)}},  // shapeshifter_after_round
    {0x004116fdu, {R(ESI) | R(EDI)}},  // shapeshifter_random_morph
    {0x00411728u, {R(ESI) | R(EDI)}},  // shapeshifter_become_kind7
    {0x0041174au, {R(ESI) | R(EDI)}},  // shapeshifter_retreat_and_morph
    {0x0041177bu, {R(ESI) | R(EDI)}},  // shapeshifter_react
    {0x00411a62u, {R(EBP) | R(ESI) | R(EDI)}},  // wait_while_opponent_approaches
    {0x00411ef0u, {R(ESI) | R(EDI)}},  // ai_back_off_and_decide
    {0x00411f23u, {R(ESI)}},  // ai_decide_chance
    {0x00411f70u, {R(ESI) | R(EDI)}},  // fighter_become_random_kind
    {0x00411f8fu, {R(EAX) | R(ESI) | R(EDI)}},  // fighter_become_kind
    {0x00411fb8u, {R(EBX) | R(ESI) | R(EDI)}},  // fighter_change_kind_random
    {0x00411fd7u, {R(EAX) | R(EBX) | R(ESI) | R(EDI)}},  // fighter_morph_to_kind
    {0x00412055u, {R(ESI) | R(EDI)}},  // fighter_morph_back_to_kind8
    {0x004120e8u, {R(ESI) | R(EDI)}},  // script_step_back_two
    {0x00412104u, {R(ESI) | R(EDI)}},  // ai_approach_then_stand
    {0x0041213bu, {R(ESI) | R(EDI)}},  // ai_approach_then_stand
    {0x00412174u, {R(ESI) | R(EDI)}},  // ai_stand_then_approach
    {0x00412192u, {R(ESI) | R(EDI)}},  // fighter_walk_setup
    {0x004121a6u, {R(EAX) | R(ESI) | R(EDI)}},  // walk_distance_from_here; ESI and EDI as well: it runs in the fighter's process and turns and measures the object EDI
    {0x004121c9u, {R(EAX) | R(ESI) | R(EDI)}},  // walk_until_opponent_near; ESI and EDI as well: it runs in the fighter's process and turns the object EDI
    {0x004121e1u, {R(EAX) | R(EBX) | R(ESI) | R(EDI)}},  // walk_until; ESI and EDI as well: the walk runs in the fighter's process, sets the speed in [ESI+58h] and reads the x speed of the object EDI
    {0x00412250u, {R(ESI) | R(EDI)}},  // test_opponent_near
    {0x00412261u, {R(ESI) | R(EDI)}},  // test_walked_distance
    {0x00412284u, {R(EAX) | R(ESI) | R(EDI)}},  // walk_toward_until_near; ESI and EDI as well: the walk runs in the fighter's process, sets the speed in [ESI+58h] and reads the x speed of the object EDI
    {0x00412304u, {R(ESI) | R(EDI)}},  // fighter_slide_to_stop
    {0x00412344u, {R(ESI) | R(EDI)}},  // fighter_stand_ticks
    {0x0041236bu, {R(EAX) | R(ESI) | R(EDI)}},  // reaction_air_hit; ESI and EDI as well: it runs in the process of the fighter hit, counts in [ESI+56h] and tests the object EDI
    {0x004123a2u, {R(ESI) | R(EDI)}},  // reaction_retreat_to_idle
    {0x004123d4u, {R(ESI) | R(EDI)}},  // fighter_fall_and_lie
    {0x0041241au, {R(ESI) | R(EDI)}},  // reaction_shake_knockdown
    {0x00412442u, {R(ESI) | R(EDI)}},  // reaction_sound_retreat
    {0x00412479u, {R(ESI) | R(EDI)}},  // shapeshifter_hit_reaction
    {0x004124f8u, {R(ESI) | R(EDI)}},  // shapeshifter_random_form
    {0x00412516u, {R(ESI) | R(EDI)}},  // reaction_heavy_knockback
    {0x0041258eu, {R(ESI) | R(EDI)}},  // reaction_sound_then_retreat
    {0x00412593u, {R(ESI) | R(EDI)}},  // fighter_retreat
    {0x004125e0u, {R(ESI) | R(EDI)}},  // reaction_retreat_stop
    {0x00412614u, {R(ESI) | R(EDI)}},  // reaction_thrown_up
    {0x004126b1u, {R(ESI) | R(EDI)}},  // fighter_clearly_airborne
    {0x004126dcu, {R(EAX) | R(ESI) | R(EDI)}},  // opponent_farther_than
    {0x004126e9u, {R(ESI) | R(EDI)}},  // fighter_morph_back_and_dispatch
    {0x0041271cu, {R(EAX) | R(ESI)}},  // scene_setup_indexed
    {0x00412872u, {R(ESI)}},  // ending_picture_position
    {0x004128bbu, {R(EAX) | R(ESI)}},  // ending_draw_picture
    {0x0041290fu, {R(EAX) | R(EBX)}},  // ending_show_scene
    {0x00412922u, {R(EAX) | R(EBX)}},  // ending_run_texts
    {0x00412947u, {R(ESI)}},  // common_ending
    {0x00412bfcu, {R(EAX) | R(EDI)}},  // credits_scroll_texts
    {0x00412c2bu, {R(EDI)}},  // credits_show_line
    {0x00412d3du, {R(ESI) | R(EDI)}},  // ending_parade_entrance
    {0x00412db8u, {R(ESI)}},  // flash_backdrop
    {0x00412f25u, {R(EDI)}},  // shapeshifter_defeat_shake
    {0x00412fb5u, {R(EDI)}},  // release_figures
    {0x004131a5u, {R(ESI) | R(EDI)}},  // restore_palette_forced
    {0x004131d0u, {R(EAX)}},  // set_backdrop_and_wait
    {0x004131e6u, {R(EDI)}},  // figure_vanish
    {0x004132f1u, {R(ESI)}},  // falling_portraits_screen
    {0x0041340bu, {R(EBX)}},  // portrait_drop
    {0x0041349bu, {R(EBP)}},  // play_effect_list
    {0x0041364cu, {R(ESI) | R(EDI)}},  // kind7_begin
    {0x00413668u, {R(ESI) | R(EDI)}},  // kind7_projectile_attack
    {0x00413677u, {R(ESI) | R(EDI)}},  // kind7_behaviour_loop
    {0x0041368eu, {R(ESI) | R(EDI)}},  // kind7_behaviour_resume
    {0x00413695u, {R(ESI) | R(EDI)}},  // kind7_turn_and_restart
    {0x004136abu, {R(ESI) | R(EDI)}},  // kind7_approach
    {0x0041379du, {R(ESI) | R(EDI)}},  // kind7_stand_while_304
    {0x004137beu, {R(ESI) | R(EDI)}},  // kind7_wait_out_30a
    {0x0041380fu, {R(ESI) | R(EDI)}},  // kind7_projectile_ready
    {0x00413839u, {R(ESI) | R(EDI)}},  // kind7_projectile_attack
    {0x0041392eu, {R(ESI) | R(EDI)}},  // kind7_close_attack
    {0x00413991u, {R(ESI) | R(EDI)}},  // kind7_close_attack_check
    {0x004139f8u, {R(ESI) | R(EDI)}},  // kind7_close_attack_hit
    {0x00413a57u, {R(ESI) | R(EDI)}},  // kind7_follow_up
    {0x00413ad1u, {R(ESI) | R(EDI)}},  // kind7_close_range_choice
    {0x00413b7cu, {R(ESI) | R(EDI)}},  // kind7_close_range_choice
    {0x00413b8bu, {R(ESI) | R(EDI)}},  // kind7_after_air_block
    {0x00413bcau, {R(ESI) | R(EDI)}},  // kind7_strike
    {0x00413cc2u, {R(ESI) | R(EDI)}},  // kind7_stand_reacting
    {0x00413cf2u, {R(ESI) | R(EDI)}},  // kind7_hop_attack
    {0x00413d54u, {R(ESI) | R(EDI)}},  // kind7_leap_attack
    {0x00413e45u, {R(ESI) | R(EDI)}},  // kind7_jump_fall_test
    {0x00413e65u, {R(ESI) | R(EDI)}},  // kind7_jump_hit
    {0x00413f1du, {R(ESI) | R(EDI)}},  // kind7_leap_across
    {0x00413f1fu, {R(EAX) | R(EBX) | R(EBP)}},  // kind7_land
    {0x00413f58u, {R(ESI) | R(EDI)}},  // kind7_leap_across
    {0x00414000u, {R(ESI) | R(EDI)}},  // kind7_hold_throw
    {0x00414198u, {R(ESI) | R(EDI)}},  // kind7_throw_if_grounded
    {0x004141a3u, {R(ESI) | R(EDI)}},  // kind7_throw_start
    {0x004141e5u, {R(ESI) | R(EDI)}},  // kind7_throw_finish
    {0x00414342u, {R(ESI) | R(EDI)}},  // kind7_thrown_process
    {0x00414383u, {R(ESI) | R(EDI)}},  // kind7_knockback
    {0x00414405u, {R(ESI) | R(EDI)}},  // kind7_react
    {0x0041494bu, {R(EBP)}},  // kind7_stand_count_reacting
    {0x00414990u, {R(EAX) | R(EDI)}},  // kind7_chain_side_test
    {0x00414acfu, {R(ECX)}},  // kind7_repeat_chance
    {0x00414b34u, {R(ESI) | R(EDI)}},  // kind7_mark_501_resume
    {0x00414b3fu, {R(ESI) | R(EDI)}},  // kind7_block_and_wait
    {0x00414b99u, {R(ECX)}},  // kind7_strike_or_close_attack
    {0x00414ba7u, {R(ESI) | R(EDI)}},  // kind7_reaction_near_leap_or_throw
    {0x00414bd9u, {R(EAX)}},  // kind7_block_unless_far
    {0x00414beeu, {R(ESI) | R(EDI)}},  // kind7_block
    {0x00414c5du, {R(ESI) | R(EDI)}},  // kind7_reaction_close_choice
    {0x00414ca7u, {R(EBP)}},  // script_hop
    {0x00414cecu, {R(ESI)}},  // sound_effect_44_or_45; ESI only: the process by whose id sound_effect_player picks the player's table; it tests the coin, loads EAX and never reads EDI
    {0x00414d07u, {R(ESI) | R(EDI)}},  // fighter_reaction_script6_with_kind_effects
    {0x00414d1du, {R(ESI) | R(EDI)}},  // fighter_reaction_script6
    {0x00414ddcu, {R(EAX) | R(ESI) | R(EDI)}},  // kind7_fall_if_airborne; EAX: the continuation, taken when the fighter is on the ground (the kind hook that jumps here also sets EDX and EBX, which it never reads)
    {0x00414dfbu, {R(ESI) | R(EDI)}},  // kind7_recoil_short
    {0x00414e32u, {R(ESI) | R(EDI)}},  // kind7_recoil_then_counter
    {0x00414e69u, {R(ESI) | R(EDI)}},  // kind7_knockdown_fast
    {0x00414eb9u, {R(ESI) | R(EDI)}},  // kind7_recoil_hit
    {0x00414ecdu, {R(ESI) | R(EDI)}},  // kind7_recoil_kind_sound
    {0x00414f09u, {R(ESI) | R(EDI)}},  // kind7_knockdown_shaken
    {0x00414f1au, {R(ESI) | R(EDI)}},  // kind7_knockdown_stopped
    {0x00414f65u, {R(EAX) | R(EBX) | R(ESI) | R(EDI)}},  // kind7_fall_given; EAX and EBX: the ticks per image and the starting y speed that the caller sets for object_fall_loop
    {0x00414fcbu, {R(ESI) | R(EDI)}},  // kind7_recoil_shaken
    {0x00414febu, {R(ESI) | R(EDI)}},  // kind7_knockdown_low
    {0x00415045u, {R(ESI) | R(EDI)}},  // kind7_recoil_503
    {0x0041508bu, {R(ESI) | R(EDI)}},  // kind7_recoil_hit_b
    {0x004151d0u, {R(ESI) | R(EDI)}},  // kind7_final_pose
    {0x00415218u, {R(ESI) | R(EDI)}},  // kind7_round_lost_lie_down
    {0x00415259u, {R(ESI) | R(EDI)}},  // walk_to_opponent_85
    {0x00415287u, {R(ESI) | R(EDI)}},  // kind7_taunt_then_hold
    {0x004152f4u, {R(EAX) | R(EBP)}},  // script_run_reacting
    {0x0041537bu, {R(EAX) | R(EBP)}},  // wait_reacting
    {0x004153a6u, {R(EBP) | R(ESI) | R(EDI)}},  // block_while_opponent_airborne
    {0x004153dbu, {R(EBP) | R(ESI) | R(EDI)}},  // block_while_opponent_flag4
    {0x0041540fu, {R(ESI) | R(EDI)}},  // fighter_ensure_stance
    {0x00415451u, {R(ESI) | R(EDI)}},  // balance_lead_check
    {0x0041548cu, {R(EBP) | R(ESI)}},  // high_score_name_entry
    {0x00415682u, {R(EAX)}},  // draw_char_at
    {0x0041573du, {R(ESI)}},  // pick_for_player
    {0x00415752u, {R(ESI)}},  // name_entry_cursor_process
    {0x00415812u, {R(EBX)}},  // name_entry_redo_letter1
    {0x00415842u, {R(EBX)}},  // name_entry_redo_letter2
    {0x004158abu, {R(EBP)}},  // grid_select
    {0x004159cau, {0}},  // check_rub_out; leaves out EBX: it is read only for the rub-out code 1Ah, and letter 1 calls it with whatever the sleeps of grid_select left in EBX, since grid_select starts again on a rub-out of letter 1 and never hands it that code
    {0x00415d0fu, {R(EBP) | R(ESI)}},  // show_score_table
    {0x00415d5fu, {R(EBP)}},  // draw_score_table
    {0x00415f8fu, {R(EBP)}},  // draw_table_letter
    {0x00416029u, {R(EAX)}},  // score_table_qualifies
    {0x0041605cu, {R(EAX) | R(ECX) | R(EBX)}},  // score_table_insert
    {0x004161bfu, {R(EAX) | R(ECX) | R(EBX)}},  // store_record_10
    {0x00416480u, {R(EAX) | R(EBX)}},  // input_history_push
    {0x004164a0u, {R(ESI)}},  // player2_check_button
    {0x004164d7u, {R(ESI)}},  // player2_check_direction
    {0x004164eau, {R(ESI)}},  // player1_check_button
    {0x00416521u, {R(ESI)}},  // player1_check_direction
    {0x0041676cu, {R(EAX)}},  // stop_all_but_persistent
    {0x004167c0u, {R(EDI)}},  // object_chain_update_images
    {0x00416845u, {R(EAX)}},  // read_joystick_timing
    {0x004168afu, {R(ESI)}},  // round_start_flow
    {0x00416c0cu, {R(EAX) | R(ECX)}},  // draw_portrait
    {0x0041709cu, {R(EDI)}},  // scroll_to_rung
    {0x004171f6u, {R(ESI)}},  // attack_button_skip_test
    {0x00417239u, {R(EDI)}},  // draw_ladder_text
    {0x00417348u, {R(EDX) | R(ESI)}},  // fighter_select_join
    {0x004173a7u, {R(ESI)}},  // fighter_select_flow
    {0x004177a4u, {R(EAX) | R(ESI)}},  // select_cursor_build
    {0x0041789eu, {R(EDI)}},  // select_cursor_loop
    {0x00417a7bu, {R(EDI)}},  // select_cursor_confirm
    {0x00417c28u, {R(EBX)}},  // byte_list5_contains
    {0x00417c7au, {R(EAX) | R(EBX)}},  // select_cursor_move
    {0x0041800fu, {R(ESI)}},  // menu_leave
    {0x00418163u, {R(EAX)}},  // hidden_sequence_step
    {0x004181b4u, {R(EDX)}},  // menu_draw
    {0x004183e8u, {R(ESI)}},  // options_menu
    {0x004184e9u, {R(ECX) | R(EDI)}},  // key_config_screen
    {0x00418744u, {R(ECX)}},  // key_name_lookup
    {0x0041875cu, {R(EDI)}},  // kind_jump_50ee80
    {0x00418784u, {R(EDI)}},  // kind_jump_50ee9c
    {0x004187cfu, {R(EDI)}},  // sound_voice_40
    {0x004187ebu, {R(EDI)}},  // sound_voice_34
    {0x0041880fu, {R(EDI)}},  // sound_voice_38
    {0x0041885eu, {R(EDI)}},  // sound_effect_by_kind
    {0x00418890u, {R(EAX) | R(EDI)}},  // kind_jump_50eec0
    {0x004188f1u, {R(EAX) | R(EDX)}},  // sound_effect_for_player
    {0x00418904u, {R(EAX)}},  // sound_effect_either_player
    {0x00418965u, {R(EAX) | R(ESI)}},  // sound_effect_player
    {0x00418993u, {R(EAX)}},  // sound_effect
    {0x00418aafu, {R(EAX) | R(EBX)}},  // sound_sequence_run
    {0x00418bb9u, {0}},  // sound_request_cl_mode1; leaves out ECX: only CL, the sound code, is read (AL = CL, AH = 1), and callers set CL alone over whatever the last call left in the rest of ECX
    {0x00418bc7u, {0}},  // sound_request_cl; leaves out ECX: only CL, the sound code, is read (EAX = CL zero-extended), and callers set CL alone over whatever the last call left in the rest of ECX
    {0x00418bf9u, {R(EAX)}},  // sound_request
    {0x00418c56u, {R(EAX)}},  // build_objects_into_d
    {0x00418cbfu, {R(EAX)}},  // build_objects_into_c
    {0x00418d63u, {R(EAX)}},  // build_objects_50efec
    {0x00418fe8u, {R(ESI) | R(EDI)}},  // idle_until_flag_544480
    {0x0041900bu, {R(ESI) | R(EDI)}},  // wait_opponent_action_then_idle
    {0x0041902eu, {R(ESI)}},  // opponent_near_screen_edge
    {0x004190b3u, {R(ESI)}},  // wait_until_landed
    {0x004190d6u, {R(ESI)}},  // wait_while_airborne
    {0x004190edu, {R(ESI)}},  // opponent_screen_edge_distance
    {0x00419120u, {R(EDI)}},  // object_screen_edge_distance
    {0x00419127u, {R(ESI)}},  // opponent_scroll_edge_distance
    {0x00419155u, {R(ESI)}},  // opponent_flag_4_test
    {0x0041916bu, {R(ESI)}},  // start_fade_process_4275f2
    {0x0041918eu, {R(EAX) | R(ESI)}},  // sound_effect_player_opponent
    {0x004191cfu, {R(ESI) | R(EDI)}},  // sound_random_3_from_5_and_kind
    {0x004191d9u, {R(EDX) | R(ESI)}},  // mark_opponent_and_restart
    {0x004191e7u, {R(EAX) | R(EDX) | R(EBX)}},  // compare_eax_edx
    {0x004191eeu, {R(ECX)}},  // object_create_50f1bc; leaves out EAX: only AX, the colour word for +2Ah, is read, and callers load AX alone over whatever the last call left in the high word
    {0x0041920au, {R(EDX) | R(EDI)}},  // object_set_xy
    {0x0041922au, {R(ESI)}},  // process_2005_blank_restart
    {0x00419246u, {R(ESI)}},  // process_2005_blank_and_idle
    {0x00419260u, {R(ESI)}},  // opponent_reset_action
    {0x0041928fu, {R(EAX) | R(ESI)}},  // opponent_call_40b93f
    {0x004192b5u, {R(ECX) | R(EDI)}},  // object_chain_apply_411053
    {0x004192c4u, {R(EAX)}},  // find_process_by_id_keep_ebx
    {0x004192d3u, {R(EBX)}},  // score_add
    {0x00419378u, {R(EDI)}},  // display_insert_chain_b
    {0x0041937du, {R(EBX)}},  // object_chain_apply
    {0x00419389u, {R(EDI)}},  // object_chain_flip
    {0x004193d6u, {R(EAX) | R(ESI) | R(EDI)}},  // object_chain_set_palette_marked; EDI as well: the first part of the chain, which every routine of its group takes and object_chain_set_palette walks from
    {0x004193e1u, {R(ESI) | R(EDI)}},  // restore_kind_palette
    {0x00419435u, {R(EAX) | R(EDI)}},  // object_chain_set_palette; EDI as well: the first part of the chain, which every routine of its group takes; both loops start their walk over the parts there
    {0x0041945eu, {0}},  // object_chain_set_tag; leaves out EAX: only AX, the tag, is read (stored to word +34h of each part), and callers load AX alone over whatever the last call left in the high word
    {0x0041946cu, {R(EDI)}},  // object_chain_delete_linked
    {0x0041948eu, {R(EDI)}},  // animated_chain_delete
    {0x004194d9u, {R(EDI)}},  // object_set_blank_script
    {0x004194e1u, {R(EDI)}},  // script_step
    {0x00419575u, {R(EAX) | R(EBX) | R(ESI) | R(EDI)}},  // script_run_then_clear_action; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps, and the action word is stored at ESI+40h
    {0x00419591u, {R(EAX) | R(ESI) | R(EDI)}},  // script_run_with_action; leaves out EBX: only BX, the action word, is read (word [ESI+40h] = BX), and the moves load BX alone for it ("run with action (d, a)") over whatever the last call left in the high word; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps
    {0x00419595u, {R(EAX) | R(ESI) | R(EDI)}},  // script_run; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps
    {0x004195bau, {R(EAX) | R(ESI) | R(EDI)}},  // script_run_pair; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps
    {0x00419608u, {R(EAX) | R(ESI) | R(EDI)}},  // script_run_counted; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps
    {0x0041965du, {R(EAX) | R(ESI) | R(EDI)}},  // script_run_counted_until_end; ESI and EDI: every script routine works on the current object EDI and the current process ESI, in which it sleeps
    {0x004196bau, {R(EAX) | R(ESI)}},  // script_set_delay; ESI: the delay is stored in the current process ESI (+3Ch, +3Eh)
    {0x004196fcu, {R(EAX)}},  // object_chain_align_then_screen_x
    {0x00419710u, {R(EAX)}},  // object_chain_set_anchor_y
    {0x0041971bu, {R(EAX)}},  // object_chain_set_anchor_x
    {0x00419730u, {R(EDI)}},  // object_chain_set_flag_4000
    {0x00419740u, {R(EDI)}},  // object_chain_bottom_to_floor
    {0x0041975au, {R(EAX) | R(EBX)}},  // object_chain_move_unmirrored
    {0x00419779u, {R(EAX)}},  // object_chain_move; leaves out EBX: only BX, the y move, is read (a 16-bit addition to word +16h of each part), and the moves load BX alone (AX = -38, BX = 0) over whatever the last call left in the high word
    {0x0041980fu, {R(EAX)}},  // object_chain_set_priority
    {0x0041981cu, {R(ESI)}},  // object_chain_face_opponent
    {0x0041983bu, {R(EAX)}},  // object_chain_align_to
    {0x004198e7u, {R(ESI)}},  // object_chain_to_ground
    {0x00419905u, {R(ESI) | R(EDI)}},  // object_left_of_opponent
    {0x0041993cu, {R(EDI)}},  // object_chain_top
    {0x00419964u, {R(EDI)}},  // object_chain_bottom
    {0x004199a1u, {R(EDI)}},  // object_chain_left
    {0x004199dbu, {R(EDI)}},  // object_chain_right
    {0x00419a0eu, {R(EDI)}},  // object_height_above_floor
    {0x00419a1eu, {R(EBX)}},  // object_fall_loop; leaves out EAX: only AX, the script delay, is read, and the leap's landing hands on AX as script_tick left it, without loading it
    {0x00419a7du, {R(EAX) | R(EBX)}},  // object_fall_loop_images
    {0x00419ab0u, {R(ESI) | R(EDI)}},  // image_script_tick
    {0x00419ae7u, {R(EDI)}},  // player_margin
    {0x00419b0cu, {R(ESI)}},  // player_balance
    {0x00419b4du, {R(EDI)}},  // player_byte_c91
    {0x00419b64u, {R(ESI)}},  // player_byte_c91_opponent
    {0x00419b71u, {R(ESI)}},  // script_select_second_opponent
    {0x00419b7cu, {R(EDI)}},  // script_select_second
    {0x00419bcbu, {R(ESI) | R(EDI)}},  // object_reached_ground
    {0x00419bdcu, {R(ESI) | R(EDI)}},  // script_tick
    {0x00419bfdu, {R(EDI)}},  // animated_chain_add
    {0x00419c0cu, {R(ESI) | R(EDI)}},  // process_reset_pose
    {0x00419c2cu, {R(ESI)}},  // process_drop_extra_object
    {0x00419c98u, {R(EDI)}},  // object_anchor_xy
    {0x00419cb2u, {R(EAX)}},  // object_anchor_xy_of
    {0x00419cc7u, {R(EAX)}},  // fill_table_556374
    {0x00419cf5u, {R(ESI)}},  // reset_round_palettes
    {0x00419d04u, {R(ESI)}},  // reset_round_processes
    {0x00419d0eu, {R(ESI)}},  // kill_transient_processes
    {0x00419d1au, {R(EDI)}},  // display_insert_d
    {0x00419d21u, {R(EDI)}},  // display_insert_c
    {0x00419d28u, {R(EDI)}},  // display_insert_b
    {0x00419d77u, {R(EAX) | R(EDX)}},  // process_restart
    {0x00419d8au, {R(EBP)}},  // wait_while_process_exists
    {0x00419dabu, {R(ECX) | R(EBX)}},  // object_create_part
    {0x00419e3cu, {R(EDX)}},  // object_create_from_desc
    {0x00419ef6u, {R(EDX)}},  // object_create_from_desc_shown; DX = the flags word, as object_create_from_desc takes it
    {0x00419f00u, {R(EAX)}},  // delete_objects_by_tag
    {0x00419f0au, {R(EAX)}},  // kill_processes_by_id
    {0x00419f14u, {R(EAX) | R(EDX)}},  // create_process_unique
    {0x00419f20u, {R(EAX) | R(EDX)}},  // create_process_if_absent
    {0x00419f39u, {R(EAX)}},  // find_process_by_id
    {0x00419f70u, {R(EAX)}},  // object_delete_b
    {0x00419f7au, {R(EAX)}},  // object_delete_c
    {0x00419f84u, {R(EAX)}},  // object_delete_d
    {0x00419f8eu, {R(EAX) | R(EBX)}},  // delete_objects_by_tag_mask
    {0x00419fe8u, {R(EAX) | R(EDI)}},  // image_script_run
    {0x0041a010u, {R(EDI)}},  // image_script_step
    {0x0041a09bu, {R(EAX) | R(EDI)}},  // object_set_palette
    {0x0041a121u, {R(ESI)}},  // process_sleep_forever
    {0x0041a130u, {R(EDX) | R(EDI)}},  // input_age
    {0x0041a148u, {R(EAX) | R(EDI)}},  // store_input_stamp
    {0x0041a15eu, {R(EDX) | R(ESI) | R(EDI)}},  // start_special_move_if_opponent_grounded
    {0x0041a170u, {R(EDX) | R(ESI) | R(EDI)}},  // start_special_move
    {0x0041a1aau, {R(EAX) | R(EDI)}},  // test_player_buttons
    {0x0041a1cfu, {R(ESI) | R(EDI)}},  // match_input_sequence
    {0x0041a2c9u, {R(EDI)}},  // load_input_history_b
    {0x0041a2ddu, {R(EDI)}},  // load_input_history_a
    {0x0041b22bu, {R(ESI) | R(EDI)}},  // finishing_move_summon
    {0x0041b336u, {R(EAX) | R(ESI) | R(EDI)}},  // finishing_move_prelude; EAX = 1 for the whole prelude or 0, ESI = the fighter's process whose opponent it waits for, EDI = the fighter it stops and faces
    {0x0041b387u, {R(EBP)}},  // finishing_move_prelude
    {0x0041b743u, {R(ESI)}},  // opponent_threat_check
    {0x0041b789u, {R(ESI)}},  // extra_object_step
    {0x0041b85du, {R(EAX) | R(EDI)}},  // spawn_kind_effect
    {0x0041b9b6u, {R(EAX)}},  // handover_to_new_process
    {0x0041bb17u, {R(EDI)}},  // chain_set_flags; leaves out EDX: only DX, the flags word, is read (stored to word +1Ch of each part), and the blink loads DX alone over whatever the last call left in the high word
    {0x0041bb25u, {R(ESI) | R(EDI)}},  // opponent_take_projectile
    {0x0041c1d2u, {R(ESI) | R(EDI)}},  // effect_delete_and_exit
    {0x0041c1eau, {R(EAX) | R(EDI)}},  // set_x_speed_facing
    {0x0041cea0u, {R(ESI) | R(EDI)}},  // victim_tremble_and_fall
    {0x0041cf90u, {R(EAX) | R(EDI)}},  // chain_shift_sleep_4
    {0x0041d240u, {R(EDI)}},  // kind2_chain_process
    {0x0041d448u, {R(EDI)}},  // voice_alternate_116_73
    {0x0041d468u, {R(ESI) | R(EDI)}},  // fighter_stop_and_face
    {0x0041d48cu, {R(EAX) | R(EDI)}},  // read_player_buttons
    {0x0041d576u, {R(ESI)}},  // process_sleep; leaves out EAX: only AX, the wait count, is read, and the sleeps set AX alone over whatever the last call left in the high word
    {0x0041d577u, {R(EAX) | R(EDX) | R(ESI)}},  // process_sleep
    {0x0041d59fu, {R(ESI)}},  // scheduler_next
    {0x0041d5abu, {R(ESI)}},  // process_resume
    {0x0041d5d0u, {R(ESI)}},  // process_exit
    {0x0041d626u, {R(EAX)}},  // process_kill
    {0x0041d64du, {R(EDX) | R(ESI)}},  // process_create; leaves out EBX and EDI: only BX, the id, is read (callers load BX alone over whatever the last call left in the high word), and EDI is only copied into the new record's +18h, which callers patch through EAX after the call or leave to a process that sets its own EDI
    {0x0041d6a3u, {R(EAX) | R(EBX) | R(ESI)}},  // process_kill_matching
    {0x0041d6dfu, {R(EAX) | R(EBX) | R(ESI)}},  // process_find
    {0x0041d714u, {R(EAX) | R(EDX) | R(EBX)}},  // palette_queue_add
    {0x0041d825u, {R(EAX)}},  // object_release_palette
    {0x0041d831u, {R(EAX)}},  // palette_find_slot
    {0x0041d866u, {R(EAX)}},  // palette_acquire
    {0x0041d92au, {R(EAX)}},  // palette_release
    {0x0041d959u, {R(EAX)}},  // palette_free_by_address
    {0x0041d984u, {R(EDX) | R(ESI)}},  // replace_opponent_helpers
    {0x0041d99du, {R(EDX) | R(ESI)}},  // restart_opponent_process
    {0x0041dd0eu, {R(ESI) | R(EDI)}},  // fighter_action_0503
    {0x0041dd93u, {R(EDI)}},  // player_words_58_push
    {0x0041ddb6u, {R(EDI)}},  // player_words_58
    {0x0041ddc9u, {R(ESI) | R(EDI)}},  // fighter_check_edge_throw
    {0x0041de52u, {R(ESI)}},  // action_sound_111_115
    {0x0041dfccu, {R(EAX) | R(EBX) | R(EDI)}},  // move_chain_pair_sleep_2
    {0x0041e12du, {R(EBX) | R(EDI)}},  // set_image_sleep_4
    {0x0041e3adu, {R(EAX) | R(EDI)}},  // move_chain_x_sleep_2
    {0x0041e3c4u, {R(ESI) | R(EDI)}},  // kind_palette_511558
    {0x0041e765u, {R(ESI) | R(EDI)}},  // fighter_end_pose_and_wait
    {0x0041e868u, {R(ESI) | R(EDI)}},  // hit_reaction_stagger_1
    {0x0041e890u, {R(ESI) | R(EDI)}},  // guard_reaction_shake
    {0x0041e8fcu, {R(ESI)}},  // sound_effect_opponent_kind_b
    {0x0041eb11u, {R(ESI)}},  // sleep_8_then_idle
    {0x0041ec50u, {R(ESI) | R(EDI)}},  // fighter_reaction_5115e4
    {0x0041ec5cu, {R(ESI) | R(EDI)}},  // fighter_reaction_511608
    {0x0041ecc5u, {R(ESI)}},  // fighter_resume_after_reaction
    {0x0041ecdbu, {R(ESI)}},  // sleep_1_then_idle
    {0x0041eceau, {R(ESI) | R(EDI)}},  // run_script_32_then_idle
    {0x0041ecf6u, {R(ESI) | R(EDI)}},  // run_script_49_then_idle
    {0x0041ed29u, {R(ESI) | R(EDI)}},  // flash_run_script_32_then_idle
    {0x0041ed35u, {R(ESI) | R(EDI)}},  // flash_run_script_49_then_idle
    {0x0041ee81u, {R(EAX) | R(EDI)}},  // kind_call_51162c
    {0x0041efb0u, {R(ESI) | R(EDI)}},  // check_near_screen_edge
    {0x0041effbu, {R(ESI) | R(EDI)}},  // launch_reaction
    {0x0041f39du, {R(ESI)}},  // sound_effect_opponent_kind_a
    {0x0041f48eu, {R(ESI) | R(EDI)}},  // hit_reaction_12_by_action
    {0x0041fb42u, {R(ESI)}},  // delayed_sound_process_b
    {0x0041fb70u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored_solid
    {0x0041fbecu, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored_solid_clipped
    {0x0041fed8u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored_solid_quarter
    {0x0041ffc8u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored_solid_quarter_clipped
    {0x00420398u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored
    {0x0042041cu, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rows_mirrored_clipped
    {0x00423a7cu, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_one_colour_quarter_height
    {0x00423b68u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_one_colour_quarter_height_clipped
    {0x00423f34u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rle_sprite
    {0x00423fb4u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_rle_sprite_clipped; EAX, ECX, EBP and ESI as draw_rle_sprite takes them: its interface row gives its inputs "as draw_rle_sprite" beside EDI
    {0x00424c30u, {R(EBX) | R(ESI) | R(EDI)}},  // copy_run_43
    {0x004255f8u, {R(EBX) | R(ESI) | R(EDI)}},  // copy_run_64
    {0x00425680u, {R(EDX) | R(EDI)}},  // fill_run_1
    {0x0042614cu, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_one_colour
    {0x004261c0u, {R(EAX) | R(ECX) | R(EBP) | R(ESI) | R(EDI)}},  // draw_one_colour_clipped
    {0x004264a0u, {R(EAX) | R(ECX) | R(EBP) | R(EDI)}},  // fill_rectangle
    {0x0042650du, {R(ESI) | R(EDI)}},  // kind_jump_511ee0
    {0x00426521u, {R(ESI) | R(EDI)}},  // kind_jump_511efc
    {0x00426535u, {R(ESI) | R(EDI)}},  // kind_jump_511f34
    {0x00426549u, {R(ESI) | R(EDI)}},  // kind_jump_511f18
    {0x00426561u, {R(ESI) | R(EDI)}},  // kind_jump_511f50
    {0x00426575u, {R(ESI) | R(EDI)}},  // kind_jump_511f6c
    {0x00426589u, {R(ESI) | R(EDI)}},  // kind_jump_511fa4
    {0x004265aau, {R(ESI) | R(EDI)}},  // kind_jump_511f88
    {0x004265cbu, {R(ESI) | R(EDI)}},  // kind_jump_511fc0
    {0x004265d2u, {R(ESI) | R(EDI)}},  // check_move_511ff8
    {0x004265fdu, {R(ESI) | R(EDI)}},  // check_code_pair
    {0x004266bdu, {R(ESI) | R(EDI)}},  // check_move_close_512012
    {0x004266f7u, {R(ESI) | R(EDI)}},  // check_move_512005
    {0x00426726u, {R(ESI) | R(EDI)}},  // check_move_by_mode
    {0x0042678bu, {R(ESI) | R(EDI)}},  // check_move_51202c
    {0x004267bau, {R(ESI) | R(EDI)}},  // check_move_51201f
    {0x004267f9u, {R(ESI) | R(EDI)}},  // check_mode_3
    {0x00426806u, {R(ESI) | R(EDI)}},  // check_mode_3
    {0x00426833u, {R(ESI) | R(EDI)}},  // check_move_512046
    {0x00426862u, {R(ESI) | R(EDI)}},  // check_move_mode3_512060
    {0x004268a5u, {R(ESI) | R(EDI)}},  // check_recent_code_2
    {0x004268f6u, {R(ESI) | R(EDI)}},  // check_move_512053
    {0x00426925u, {R(ESI) | R(EDI)}},  // check_move_by_mode_512060
    {0x00426993u, {R(ESI) | R(EDI)}},  // check_move_51206d_m2e0
    {0x004269c2u, {R(ESI) | R(EDI)}},  // check_move_51206d_m3c0
    {0x004269f1u, {R(ESI) | R(EDI)}},  // check_move_mode3_51207a
    {0x00426a1du, {R(ESI) | R(EDI)}},  // check_move_51206d_m380
    {0x00426a4cu, {R(ESI) | R(EDI)}},  // check_move_5120a1
    {0x00426a8eu, {R(ESI) | R(EDI)}},  // check_move_512087_m3c0
    {0x00426ad0u, {R(ESI) | R(EDI)}},  // check_move_mode3_512094
    {0x00426b16u, {R(ESI) | R(EDI)}},  // check_move_512087_m380
    {0x00426b96u, {R(ESI) | R(EDI)}},  // check_move_mode3_5120ae
    {0x00426bd0u, {R(ESI) | R(EDI)}},  // check_move_41b0de
    {0x00426be6u, {R(ESI) | R(EDI)}},  // check_move_41b0de_512046
    {0x00426c25u, {R(ESI) | R(EDI)}},  // check_move_by_mode_5120ae
    {0x00426cdeu, {R(ESI) | R(EDI)}},  // try_move_41b0de
    {0x00426d25u, {R(ESI) | R(EDI)}},  // check_move_5120c8
    {0x00426d54u, {R(ESI) | R(EDI)}},  // check_move_41a4b8
    {0x00426d5eu, {R(ESI) | R(EDI)}},  // check_move_41a4b8_5120bb
    {0x00426d8fu, {R(ESI) | R(EDI)}},  // check_move_41a4b8_5120d5
    {0x00426dc3u, {R(ESI) | R(EDI)}},  // check_move_41a4b8_5120c8
    {0x00426e22u, {R(ESI) | R(EDI)}},  // try_move_41a4b8
    {0x00426e6cu, {R(ESI) | R(EDI)}},  // try_move_41a4b8
    {0x00426e95u, {R(ESI) | R(EDI)}},  // check_move_by_mode_5121b3
    {0x00426f14u, {R(ESI) | R(EDI)}},  // check_move_mode3_5121da
    {0x00426f4eu, {R(ESI) | R(EDI)}},  // check_move_5121c0
    {0x00426f6du, {R(ESI) | R(EDI)}},  // check_move_5121cd
    {0x00426f8cu, {R(ESI) | R(EDI)}},  // check_move_by_mode_512201
    {0x00426feau, {R(ESI) | R(EDI)}},  // check_recent_code_2_b
    {0x0042702bu, {R(ESI) | R(EDI)}},  // check_move_5121f4
    {0x0042704au, {R(ESI) | R(EDI)}},  // check_move_51221b
    {0x00427084u, {R(ESI) | R(EDI)}},  // check_move_mode3_512228
    {0x004270b0u, {R(ESI) | R(EDI)}},  // check_move_512235
    {0x00427152u, {R(ESI) | R(EDI)}},  // check_move_by_mode_512276
    {0x004271e0u, {R(ESI) | R(EDI)}},  // check_move_by_mode_5122aa
    {0x00427336u, {R(EAX)}},  // random_range
    {0x00427345u, {R(EAX)}},  // random_plus_minus
    {0x00427353u, {R(EAX)}},  // random_chance
    {0x0042737bu, {R(EDI)}},  // sprite_set_mirrored
    {0x00427385u, {R(EDI)}},  // sprite_clear_mirrored
    {0x004273e5u, {R(EDI)}},  // sprite_clear_velocity
    {0x004273eeu, {R(EAX) | R(ESI)}},  // fade_palettes_5122b8; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x00427437u, {R(EAX) | R(ESI)}},  // fade_palettes_512302; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x00427449u, {R(EAX) | R(ESI)}},  // fade_palettes_512328; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x0042745bu, {R(EAX) | R(ESI)}},  // fade_palettes_51232c; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x0042746du, {R(ESI)}},  // fade_palettes_51233c; leaves out EAX: the entry sets it to its own skip list; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x00427484u, {R(ESI)}},  // fade_palettes_51235c; leaves out EAX: the entry sets it to its own skip list; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x0042749bu, {R(ESI)}},  // fade_palettes_512360; leaves out EAX: the entry sets it to its own skip list; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x004274b2u, {R(EAX) | R(ESI)}},  // fade_palettes_512364; leaves out EDI: it is pushed on entry and popped before the return, and each fade process is created with EDI = its slot's palette, so the caller's EDI is only given back
    {0x0042752fu, {R(ESI) | R(EDI)}},  // palette_fade_process; ESI as a process body: the scaled copy goes into its own record from ESI + 20h
    {0x00427582u, {R(EAX) | R(EBX)}},  // scale_palette_brightness
    {0x0042764au, {R(EAX) | R(EBX)}},  // scale_colour
    {0x00427690u, {R(ESI) | R(EDI)}},  // restore_kind_palette_keep_script_reg
    {0x004276b4u, {R(ESI)}},  // distance_image_process
    {0x00427752u, {R(EAX)}},  // insert_into_display_list_5563a8
    {0x00427761u, {R(EBP) | R(ESI) | R(EDI)}},  // run_script_512822_and_idle
    {0x00427784u, {R(ESI) | R(EDI)}},  // watch_action_303_process; ESI as a process body: it fills its own record's +24h to +30h
    {0x004278bbu, {R(ESI)}},  // create_chain_5193dc
    {0x0042799fu, {R(ESI)}},  // play_random_effect_5193fb
    {0x004279c3u, {R(ESI)}},  // watch_remove_and_exit
    {0x004279d8u, {R(EDI)}},  // set_blank_image
    {0x004279e2u, {R(ESI)}},  // action_303_broken
    {0x00427a00u, {R(ESI)}},  // watch_split_parts
    {0x00427adcu, {R(EAX)}},  // play_sound
    {0x0042c9efu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_interrupt_call
    {0x0042ca10u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_memset
    {0x0042ca28u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_interrupt_call_segs
    {0x0042ca42u, {R(EAX)}},  // rtl_dos_close
    {0x0042ca61u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_dos_open
    {0x0042ca70u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_dos_read
    {0x0042ca9au, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_dos_write
    {0x0042cac3u, {R(EAX)}},  // rtl_exit
    {0x0042cadbu, {R(EAX)}},  // rtl_exit_quick
    {0x0042caf2u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_dos_creat
    {0x0042cb1au, {R(EAX)}},  // rtl_dos_getdrive
    {0x0042cb2eu, {R(EAX) | R(EDX)}},  // rtl_dos_setdrive
    {0x0042cb42u, {R(EAX) | R(EDX)}},  // rtl_dos_getdiskfree
    {0x0042cb70u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_dos_findfirst
    {0x0042cbacu, {R(EDX)}},  // rtl_copy_dta; EDX: the find record that it fills under extender kind 9
    {0x0042cf87u, {R(EAX)}},  // rtl_terminate
    {0x0042cf89u, {R(EAX) | R(EDX)}},  // rtl_fatal_exit
    {0x0042d076u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_lseek
    {0x0042d0b9u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_read
    {0x0042d4d1u, {R(EAX)}},  // rtl_close
    {0x0042d4f1u, {R(EAX)}},  // rtl_filelength
    {0x0042e0fbu, {R(EAX)}},  // rtl_getenv
    {0x0042eab4u, {R(EAX)}},  // rtl_parse_open_mode
    {0x0042eb85u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_open_stream
    {0x0042ec49u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_fsopen
    {0x0042ec82u, {R(EAX) | R(EDX)}},  // rtl_fopen
    {0x0042ed36u, {R(EAX)}},  // rtl_isatty
    {0x0042ed5du, {R(EAX) | R(EDX)}},  // rtl_setbuf
    {0x0042ed7au, {R(EAX)}},  // rtl_time
    {0x0042eda9u, {R(EAX) | R(EDX)}},  // rtl_localtime_into
    {0x0042edfau, {R(EAX)}},  // rtl_localtime
    {0x0042ee07u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_put_two_digits
    {0x0042ee3au, {R(EAX) | R(EDX)}},  // rtl_format_asctime
    {0x0042ef45u, {R(EAX)}},  // rtl_asctime
    {0x0042ef52u, {R(EAX) | R(EDX)}},  // rtl_strcpy
    {0x0042ef71u, {R(EAX)}},  // rtl_fclose
    {0x0042ef9eu, {R(EAX) | R(EDX)}},  // rtl_close_stream
    {0x0042efb3u, {R(EAX)}},  // rtl_hex_digit
    {0x0042efbfu, {R(EAX) | R(EDX)}},  // rtl_temp_file_name
    {0x0042f024u, {R(EAX) | R(EDX)}},  // rtl_close_stream_file
    {0x004347f5u, {R(EAX) | R(EDX) | R(EBX)}},  // snd_synth_find_instrument
    {0x0043481eu, {R(EAX) | R(EDX)}},  // snd_synth_update_volume_pan
    {0x0043488au, {R(EAX) | R(EDX)}},  // snd_synth_update_pitch
    {0x00435452u, {R(EAX)}},  // rtl_dos_result
    {0x00435466u, {R(EAX) | R(EDX)}},  // rtl_vfprintf_output
    {0x00435477u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_vfprintf
    {0x004354fbu, {R(EAX)}},  // rtl_set_errno
    {0x0043551eu, {R(EAX)}},  // rtl_set_dos_error
    {0x0043552cu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_heap_alloc_in_segment
    {0x004355d4u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_heap_free_in_segment
    {0x004356dfu, {R(EAX)}},  // rtl_heap_unlink_segment
    {0x0043588bu, {R(EAX)}},  // rtl_heap_link_segment
    {0x0043594fu, {R(EAX)}},  // rtl_heap_request_block
    {0x00435a20u, {R(EAX)}},  // rtl_heap_add_segment
    {0x00435ad0u, {R(EAX)}},  // rtl_heap_grow
    {0x00435c1cu, {R(EAX)}},  // rtl_heap_adjust_growth
    {0x00435cecu, {R(EAX)}},  // rtl_run_initializers
    {0x00435d37u, {R(EAX) | R(EDX)}},  // rtl_run_finalizers
    {0x00435d91u, {R(EAX)}},  // rtl_set_errno_from_dos
    {0x00435e02u, {R(EAX)}},  // rtl_get_handle_mode
    {0x00435e57u, {R(EAX) | R(EDX)}},  // rtl_set_handle_mode
    {0x00435e6cu, {R(EAX)}},  // rtl_close_handle
    {0x00435ef2u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_strnicmp
    {0x00435f45u, {R(EAX)}},  // rtl_toupper
    {0x00435f53u, {R(EAX)}},  // rtl_strlen
    {0x00435f6cu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_fgets
    {0x00435fd5u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_memmove
    {0x00436022u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_strncpy
    {0x00436047u, {R(EAX)}},  // rtl_tolower
    {0x004360fbu, {R(EAX)}},  // rtl_free_stream
    {0x00436152u, {R(EAX) | R(EDX)}},  // rtl_seek_in_buffer
    {0x00436194u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_fseek
    {0x00436290u, {R(EAX)}},  // rtl_stream_check_tty
    {0x004362c1u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_setvbuf
    {0x00436328u, {R(EAX)}},  // rtl_read_dos_clock
    {0x004363ebu, {R(EAX)}},  // rtl_mktime
    {0x004365f0u, {R(EAX) | R(EDX)}},  // rtl_parse_decimal
    {0x00436614u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_parse_zone
    {0x0043673du, {R(EAX) | R(EDX)}},  // rtl_parse_dst_rule
    {0x0043690fu, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_seconds_to_time
    {0x00436a4fu, {R(EAX)}},  // rtl_is_leap_year
    {0x00436a8au, {R(EAX) | R(EDX)}},  // rtl_rule_day
    {0x00436b6fu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_dst_rules_reversed
    {0x00436ba3u, {R(EAX)}},  // rtl_is_daylight_time
    {0x00436e66u, {R(EAX) | R(EDX)}},  // rtl_compare_rule_time
    {0x00436e9cu, {R(EAX)}},  // rtl_flush_stream
    {0x00436f75u, {R(EAX)}},  // rtl_ftell
    {0x00436fb7u, {R(EAX)}},  // rtl_remove
    // The conversion routines: ESI the build buffer, EDI the output, ECX the
    // frame count; the split routines also EBX, their second output area.
    {0x004373bcu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_mono
    {0x004373cdu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_mono
    {0x004373d9u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_lr
    {0x004373f8u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_lr
    {0x0043740cu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_rl
    {0x0043742bu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_rl
    {0x0043743fu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u8_split_lr
    {0x0043745cu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s8_split_lr
    {0x0043746eu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u8_split_rl
    {0x0043748bu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s8_split_rl
    {0x0043749du, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_mono
    {0x004374b1u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_mono
    {0x004374c0u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_mono_msb_first
    {0x004374d6u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_mono_msb_first
    {0x004374e7u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_lr
    {0x00437508u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_lr
    {0x0043751eu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_rl
    {0x0043753fu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_rl
    {0x00437555u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_lr_msb_first
    {0x0043757au, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_lr_msb_first
    {0x00437594u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_rl_msb_first
    {0x004375b9u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_rl_msb_first
    {0x004375d3u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_lr
    {0x004375f6u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_lr
    {0x0043760eu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_rl
    {0x00437631u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_rl
    {0x00437649u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_lr_msb_first
    {0x00437670u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_lr_msb_first
    {0x0043768cu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_rl_msb_first
    {0x004376b3u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_rl_msb_first
    {0x004376cfu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_mono_clip
    {0x004376fcu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_mono_clip
    {0x00437724u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_lr_clip
    {0x0043777du, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_lr_clip
    {0x004377cbu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u8_rl_clip
    {0x00437824u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s8_rl_clip
    {0x00437872u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u8_split_lr_clip
    {0x004378c9u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s8_split_lr_clip
    {0x00437915u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u8_split_rl_clip
    {0x0043796cu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s8_split_rl_clip
    {0x004379b8u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_mono_clip
    {0x004379e8u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_mono_clip
    {0x00437a13u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_mono_msb_first_clip
    {0x00437a45u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_mono_msb_first_clip
    {0x00437a72u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_lr_clip
    {0x00437acdu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_lr_clip
    {0x00437b1du, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_rl_clip
    {0x00437b78u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_rl_clip
    {0x00437bc8u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_lr_msb_first_clip
    {0x00437c27u, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_lr_msb_first_clip
    {0x00437c7bu, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_u16_rl_msb_first_clip
    {0x00437cdau, {R(ECX) | R(ESI) | R(EDI)}},  // snd_convert_s16_rl_msb_first_clip
    {0x00437d2eu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_lr_clip
    {0x00437d8bu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_lr_clip
    {0x00437dddu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_rl_clip
    {0x00437e3au, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_rl_clip
    {0x00437e8cu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_lr_msb_first_clip
    {0x00437eedu, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_lr_msb_first_clip
    {0x00437f43u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_u16_split_rl_msb_first_clip
    {0x00437fa4u, {R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_convert_s16_split_rl_msb_first_clip
    // The mixing members: ESI the first frame, EDI the build value, ECX the
    // rate-conversion phase, and EAX and EBX, which come in as 0 (an 8-bit
    // byte goes into AH or BH over a low byte that stays clear). None reads
    // the mode in EBP or the amplitude tables in EDX.
    {0x00437ffau, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_mono_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043801bu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_mono_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043803fu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_lr_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043806bu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_lr_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043809du, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_rl_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004380c9u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_rl_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004380fbu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_mono_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043811fu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_mono_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438146u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_lr_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438174u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_lr_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004381a8u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_rl_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004381d6u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_rl_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043820au, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_mono_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438226u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_mono_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438245u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_lr_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438266u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_lr_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043828du, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_rl_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004382aeu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_rl_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004382d5u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_mono_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004382f4u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_mono_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438316u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_lr_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438339u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_lr_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438362u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_rl_to_mono; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438385u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_rl_to_stereo; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004383aeu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_mono_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004383dau, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_mono_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438409u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_lr_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438443u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_lr_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438483u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_rl_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004384bdu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u8_rl_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004384fdu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_mono_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043852fu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_mono_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438564u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_lr_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004385a0u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_lr_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004385e2u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_rl_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x0043861eu, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_u16_rl_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438660u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_mono_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438687u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_mono_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004386b1u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_lr_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004386e0u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_lr_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438715u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_rl_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438744u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s8_rl_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438779u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_mono_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004387a6u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_mono_to_stereo_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x004387d6u, {R(EAX) | R(ECX) | R(EBX) | R(ESI) | R(EDI)}},  // snd_mix_s16_lr_to_mono_rate; leaves out EBP and EDX: EBP holds the mode that chose the member, which it never reads, and only the scaling members of unit 45 read the amplitude tables in EDX
    {0x00438fdbu, {R(EAX) | R(EDX)}},  // rtl_string_put_char
    {0x004390a6u, {R(EAX)}},  // rtl_close_all_streams
    {0x004390feu, {R(EAX) | R(EDX)}},  // rtl_stream_put_char
    {0x004391a2u, {R(EAX)}},  // rtl_alloc_stream_buffer
    {0x00439219u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_format_engine
    {0x004395b8u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_parse_format_spec
    {0x004396f6u, {R(EAX) | R(EDX)}},  // rtl_parse_format_flags
    {0x00439755u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_far_strnlen
    {0x00439779u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_wide_strnlen
    {0x0043979cu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_hex_field
    {0x004397fau, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_format_fixed
    {0x004398f6u, {R(EAX) | R(ECX) | R(EDX) | R(EBX)}},  // rtl_format_convert
    {0x00439ddfu, {R(EAX)}},  // rtl_strupr
    {0x00439edbu, {R(EAX)}},  // rtl_set_break
    {0x0043a014u, {R(EAX) | R(EDX)}},  // rtl_fatal_error
    {0x0043a105u, {R(EAX)}},  // rtl_fgetc
    {0x0043a18eu, {R(EAX)}},  // rtl_fill_and_get
    {0x0043a1bdu, {R(EAX)}},  // rtl_fill_buffer
    {0x0043a269u, {R(EAX)}},  // rtl_tell
    {0x0043a27au, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_write_raw
    {0x0043a2eeu, {R(EAX)}},  // rtl_fflush
    {0x0043a2feu, {R(EAX)}},  // rtl_delete_file
    {0x0043a344u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_utoa
    {0x0043a38eu, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_itoa
    {0x0043a3e0u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_ultoa
    {0x0043a42au, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_ltoa
    {0x0043aa0au, {R(EAX) | R(EDX)}},  // rtl_debugger_hook
    {0x0043aa35u, {R(EAX)}},  // rtl_flush_streams
    {0x0043aa81u, {R(EAX) | R(EDX) | R(EBX)}},  // rtl_read_raw
    {0x0043aaaau, {R(EAX)}},  // rtl_raise_fpe
    {0x0043ab94u, {R(EAX)}},  // rtl_raise
    {0x0043ac56u, {R(EAX) | R(EDX) | R(EBP)}},  // rtl_chain_interrupt
    {0x0043ac6fu, {R(EAX) | R(ECX) | R(EBX)}},  // rtl_set_pm_vector
    {0x0043b21eu, {R(EAX)}},  // rtl_fpu_save_state
    {0x0043b223u, {R(EAX)}},  // rtl_fpu_restore_state
    {0x0043b2aeu, {R(EAX)}},  // rtl_fpu_type_test
};

}  // namespace

uint8_t harness_routine_inputs(uint32_t address, const uint32_t* regs) {
  const InputRow* const row = std::lower_bound(std::begin(INPUT_ROWS), std::end(INPUT_ROWS), address,
                                               [](const InputRow& r, uint32_t a) { return r.address < a; });
  if (row == std::end(INPUT_ROWS) || row->address != address) return 0;
  const RoutineInputs& in = row->inputs;
  const bool conditional_in_force = in.conditional != 0 && (regs[in.when_reg] & in.when_mask) != 0;
  return static_cast<uint8_t>(in.always | (conditional_in_force ? in.conditional : 0));
}
