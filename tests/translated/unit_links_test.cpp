// The translated program as one: every address that a unit names in another
// unit (its constants for other units' routines, its CALL_OUT and jump
// targets, the code pointers of its tables) is a case of the unit whose range
// holds it and none of that unit's made-up resume points; every case is found
// by the dispatch loop's unit search in its own unit and, with the stop flag
// set, comes back at once; the fully listed units hold exactly their lists.
//
// Routines that are not translated yet are awaited on one list below; an
// address on it that has become a case fails the test, so the list only
// shrinks.
#include "tests/translated/entry_set.h"
#include "translated/index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct AwaitedUnit {
  int unit;
  std::vector<uint32_t> addresses;
};

// Addresses still awaiting their translation, by unit: targets that other
// units already name, and the listed entries of fully listed units, whose
// routines are not built yet. Remove an address once its routine is built
// (the test says which).
const AwaitedUnit kAwaitingTranslation[] = {
    // Unit 8: the match and round flow, start and join-in, score-table entry, bonus appearance (243).
    {8,
     {
         0x0040bb20u, 0x0040bb36u, 0x0040bb4au, 0x0040bb5fu, 0x0040bb86u, 0x0040bb8bu, 0x0040bb91u,
         0x0040bb96u, 0x0040bbb8u, 0x0040bbbdu, 0x0040bbc2u, 0x0040bbc7u, 0x0040bbd1u, 0x0040bbe7u,
         0x0040bbf1u, 0x0040bbfbu, 0x0040bc10u, 0x0040bc1fu, 0x0040bc2fu, 0x0040bc3au, 0x0040bc49u,
         0x0040bc59u, 0x0040bc64u, 0x0040bc7du, 0x0040bc8cu, 0x0040bc96u, 0x0040bca0u, 0x0040bcaau,
         0x0040bcafu, 0x0040bcb9u, 0x0040bcd2u, 0x0040bcdcu, 0x0040bce1u, 0x0040bce6u, 0x0040bd03u,
         0x0040bd35u, 0x0040bd3au, 0x0040bd40u, 0x0040bd45u, 0x0040bd4au, 0x0040bd5au, 0x0040bd5fu,
         0x0040bd65u, 0x0040bd6au, 0x0040bd6cu, 0x0040bd71u, 0x0040bd77u, 0x0040bd7cu, 0x0040bd7eu,
         0x0040bd9au, 0x0040bda4u, 0x0040bdb7u, 0x0040bdc6u, 0x0040bdd5u, 0x0040bddau, 0x0040bde6u,
         0x0040bdfcu, 0x0040be0fu, 0x0040be1bu, 0x0040be20u, 0x0040be27u, 0x0040be2cu, 0x0040be31u,
         0x0040be36u, 0x0040be3bu, 0x0040be40u, 0x0040be45u, 0x0040be4fu, 0x0040be5eu, 0x0040be6du,
         0x0040be72u, 0x0040be86u, 0x0040be90u, 0x0040be9au, 0x0040be9fu, 0x0040bea4u, 0x0040bed1u,
         0x0040bee6u, 0x0040bee8u, 0x0040bef2u, 0x0040befeu, 0x0040bf24u, 0x0040bf26u, 0x0040bf30u,
         0x0040bf4du, 0x0040bf6eu, 0x0040bf78u, 0x0040bf85u, 0x0040bf8bu, 0x0040bf95u, 0x0040bfa4u,
         0x0040bfb1u, 0x0040bfb4u, 0x0040bfbcu, 0x0040bfd1u, 0x0040bfd6u, 0x0040bfe4u, 0x0040bfeeu,
         0x0040bff8u, 0x0040c013u, 0x0040c018u, 0x0040c022u, 0x0040c03bu, 0x0040c045u, 0x0040c04fu,
         0x0040c054u, 0x0040c06cu, 0x0040c079u, 0x0040c08du, 0x0040c0a3u, 0x0040c0b4u, 0x0040c0b9u,
         0x0040c0cbu, 0x0040c0d5u, 0x0040c0e5u, 0x0040c0eau, 0x0040c0f0u, 0x0040c0fdu, 0x0040c113u,
         0x0040c12cu, 0x0040c136u, 0x0040c13bu, 0x0040c14eu, 0x0040c167u, 0x0040c169u, 0x0040c179u,
         0x0040c183u, 0x0040c18cu, 0x0040c194u, 0x0040c1b2u, 0x0040c1d0u, 0x0040c1dfu, 0x0040c1f2u,
         0x0040c1f8u, 0x0040c200u, 0x0040c205u, 0x0040c20au, 0x0040c20fu, 0x0040c21eu, 0x0040c223u,
         0x0040c238u, 0x0040c23au, 0x0040c23fu, 0x0040c245u, 0x0040c249u, 0x0040c258u, 0x0040c267u,
         0x0040c27du, 0x0040c282u, 0x0040c288u, 0x0040c28du, 0x0040c293u, 0x0040c29cu, 0x0040c2a5u,
         0x0040c2aau, 0x0040c2afu, 0x0040c2d1u, 0x0040c2e0u, 0x0040c2e5u, 0x0040c2f8u, 0x0040c2fdu,
         0x0040c302u, 0x0040c30eu, 0x0040c318u, 0x0040c325u, 0x0040c332u, 0x0040c33au, 0x0040c340u,
         0x0040c349u, 0x0040c352u, 0x0040c35cu, 0x0040c361u, 0x0040c372u, 0x0040c381u, 0x0040c38bu,
         0x0040c391u, 0x0040c392u, 0x0040c397u, 0x0040c3a1u, 0x0040c3abu, 0x0040c3bau, 0x0040c3bfu,
         0x0040c3c9u, 0x0040c3d3u, 0x0040c3dfu, 0x0040c3e4u, 0x0040c3e9u, 0x0040c3f8u, 0x0040c425u,
         0x0040c434u, 0x0040c448u, 0x0040c457u, 0x0040c46bu, 0x0040c475u, 0x0040c485u, 0x0040c490u,
         0x0040c4a8u, 0x0040c4b2u, 0x0040c4bcu, 0x0040c4ccu, 0x0040c4dbu, 0x0040c4e0u, 0x0040c4ecu,
         0x0040c4f6u, 0x0040c4fbu, 0x0040c500u, 0x0040c505u, 0x0040c509u, 0x0040c519u, 0x0040c51au,
         0x0040c52bu, 0x0040c534u, 0x0040c53eu, 0x0040c540u, 0x0040c549u, 0x0040c553u, 0x0040c555u,
         0x0040c577u, 0x0040c597u, 0x0040c5acu, 0x0040c5bdu, 0x0040c5c3u, 0x0040c5d8u, 0x0040c5dau,
         0x0040c5efu, 0x0040c5f1u, 0x0040c600u, 0x0040c602u, 0x0040c604u, 0x0040c656u, 0x0040c671u,
         0x0040c688u, 0x0040c68au, 0x0040c68eu, 0x0040c690u, 0x0040c69eu, 0x0040c6a8u, 0x0040c6b8u,
         0x0040c6bdu, 0x0040c6c2u, 0x0040c6c8u, 0x0040c6d2u, 0x0040c6d8u,
     }},
    // Unit 10: the attract loop and the effect processes that other units start (7).
    {10,
     {
         0x0040e3a8u, 0x0040e3f4u, 0x0040e5d8u, 0x0040eee0u, 0x0040f08eu, 0x0040f1f7u, 0x0040f32bu,
     }},
    // Unit 11: the particle effects, end-of-round fighter routines and bonus-stage meters (11).
    {11,
     {
         0x0040f466u, 0x0040f632u, 0x0040f73eu, 0x0040f77au, 0x0040f7d9u, 0x0040f970u, 0x0040fcb2u,
         0x004105dcu, 0x004105f0u, 0x0041063cu, 0x00410677u,
     }},
    // Unit 12: the shape-shifter's computer-opponent routines (3).
    {12,
     {
         0x004115b0u, 0x004116cbu, 0x0041174au,
     }},
    // Unit 13: routines that units 6, 8, 14 and 22 call (4).
    {13,
     {
         0x00411fb8u, 0x004126dcu, 0x00413299u, 0x00413475u,
     }},
    // Unit 15: fighter reactions, keyboard take-over and the score table (15).
    {15,
     {
         0x00414d07u, 0x00414d1du, 0x00415259u, 0x00415287u, 0x004152d4u, 0x004152f4u, 0x0041537bu,
         0x004153a6u, 0x004153dbu, 0x0041540fu, 0x00415451u, 0x00415468u, 0x00415472u, 0x00416000u,
         0x0041605cu,
     }},
    // Unit 16: the pre-fight screens and the fighter selection (262).
    {16,
     {
         0x004168a8u, 0x004168aeu, 0x004168afu, 0x004168bau, 0x004168cbu, 0x004168cdu, 0x004168d5u,
         0x004168dfu, 0x004168e4u, 0x004168eeu, 0x00416904u, 0x0041690cu, 0x00416918u, 0x00416928u,
         0x00416938u, 0x00416945u, 0x00416956u, 0x0041696au, 0x00416984u, 0x00416997u, 0x004169b3u,
         0x004169b8u, 0x004169c2u, 0x004169d1u, 0x004169e4u, 0x004169e9u, 0x004169f3u, 0x00416a00u,
         0x00416a05u, 0x00416a27u, 0x00416a2cu, 0x00416a31u, 0x00416a53u, 0x00416a5fu, 0x00416a64u,
         0x00416aafu, 0x00416ab4u, 0x00416ac5u, 0x00416ad6u, 0x00416ad8u, 0x00416ae8u, 0x00416aedu,
         0x00416afeu, 0x00416b17u, 0x00416b30u, 0x00416b44u, 0x00416b4eu, 0x00416b6bu, 0x00416b7cu,
         0x00416b86u, 0x00416b8bu, 0x00416b95u, 0x00416b9au, 0x00416ba0u, 0x00416bc7u, 0x00416bd9u,
         0x00416bf8u, 0x00416c0cu, 0x00416c17u, 0x00416c2bu, 0x00416c35u, 0x00416c3au, 0x00416c4du,
         0x00416c4eu, 0x00416c62u, 0x00416c67u, 0x00416c8au, 0x00416c9eu, 0x00416ca8u, 0x00416cbcu,
         0x00416ce4u, 0x00416ceeu, 0x00416cf0u, 0x00416cffu, 0x00416d13u, 0x00416d1du, 0x00416d27u,
         0x00416d30u, 0x00416d3bu, 0x00416d4eu, 0x00416d56u, 0x00416d5du, 0x00416d62u, 0x00416d67u,
         0x00416d6eu, 0x00416d73u, 0x00416d85u, 0x00416d8bu, 0x00416d9cu, 0x00416da5u, 0x00416daau,
         0x00416db7u, 0x00416dc1u, 0x00416dd0u, 0x00416de6u, 0x00416debu, 0x00416e02u, 0x00416e0au,
         0x00416e12u, 0x00416e13u, 0x00416e27u, 0x00416e42u, 0x00416e47u, 0x00416e5fu, 0x00416e64u,
         0x00416e8cu, 0x00416e94u, 0x00416ea3u, 0x00416eacu, 0x00416eb9u, 0x00416ecdu, 0x00416ed2u,
         0x00416eeeu, 0x00416f0bu, 0x00416f1fu, 0x00416f24u, 0x00416f40u, 0x00416f62u, 0x00416f63u,
         0x00416f76u, 0x00416f8bu, 0x00416facu, 0x00416fc5u, 0x00416fdbu, 0x00416fe4u, 0x00416ff3u,
         0x00417009u, 0x00417013u, 0x00417018u, 0x0041701eu, 0x00417026u, 0x00417032u, 0x0041703cu,
         0x00417046u, 0x0041704bu, 0x00417055u, 0x0041705eu, 0x00417077u, 0x0041707cu, 0x00417085u,
         0x00417087u, 0x0041709cu, 0x004170aau, 0x004170c9u, 0x004170d3u, 0x004170eau, 0x004170ecu,
         0x004170f1u, 0x004170fbu, 0x00417103u, 0x00417109u, 0x00417111u, 0x00417134u, 0x0041713au,
         0x00417144u, 0x0041714eu, 0x00417158u, 0x0041715du, 0x0041715fu, 0x00417167u, 0x00417180u,
         0x0041718au, 0x0041718fu, 0x00417191u, 0x004171a0u, 0x004171bdu, 0x004171cdu, 0x004171d7u,
         0x004171dcu, 0x004171e1u, 0x004171ebu, 0x004171f0u, 0x004171f6u, 0x00417204u, 0x0041720au,
         0x00417216u, 0x0041721cu, 0x0041722au, 0x00417235u, 0x00417237u, 0x00417239u, 0x0041725cu,
         0x00417276u, 0x00417280u, 0x004172c0u, 0x004172d8u, 0x004172f3u, 0x0041730cu, 0x00417311u,
         0x0041732eu, 0x00417336u, 0x0041733bu, 0x00417345u, 0x00417348u, 0x00417355u, 0x0041736au,
         0x004173a7u, 0x004173acu, 0x004173b1u, 0x004173bdu, 0x004173c2u, 0x004173ccu, 0x004173d6u,
         0x004173e7u, 0x004173ecu, 0x004173fau, 0x00417436u, 0x00417459u, 0x00417472u, 0x00417477u,
         0x0041749eu, 0x004174a6u, 0x004174c1u, 0x004174dfu, 0x004174eeu, 0x004174f3u, 0x00417502u,
         0x00417504u, 0x00417509u, 0x00417513u, 0x0041751du, 0x00417525u, 0x0041752fu, 0x00417531u,
         0x0041753bu, 0x0041753du, 0x00417547u, 0x00417558u, 0x0041755au, 0x00417570u, 0x00417572u,
         0x0041757cu, 0x00417580u, 0x00417593u, 0x00417598u, 0x0041759du, 0x004175aeu, 0x004175b3u,
         0x004175b8u, 0x004175c2u, 0x004175d1u, 0x004175d7u, 0x004175e0u, 0x004175eau, 0x004175f3u,
         0x00417602u, 0x0041760bu, 0x00417615u, 0x0041761eu, 0x0041762du, 0x0041762eu, 0x00417647u,
         0x00417660u, 0x004176a0u, 0x004176b9u, 0x004176d2u, 0x00417710u, 0x00417721u, 0x00417724u,
         0x00417739u, 0x00417741u, 0x0041774du,
     }},
    // Unit 21: the finishing-move, fighter-action and reaction routines (346).
    {21,
     {
         0x0041cad9u, 0x0041cae3u, 0x0041caedu, 0x0041cafcu, 0x0041cb13u, 0x0041cb18u, 0x0041cb31u,
         0x0041cb42u, 0x0041cb4cu, 0x0041cb5bu, 0x0041cb65u, 0x0041cb92u, 0x0041cb9cu, 0x0041cba1u,
         0x0041cba7u, 0x0041cbb8u, 0x0041cbd3u, 0x0041cbddu, 0x0041cbe7u, 0x0041cbf6u, 0x0041cc0au,
         0x0041cc14u, 0x0041cc19u, 0x0041cc28u, 0x0041cc32u, 0x0041cc4bu, 0x0041cc55u, 0x0041cc5au,
         0x0041cc61u, 0x0041cc66u, 0x0041cc6bu, 0x0041cc70u, 0x0041cc84u, 0x0041cc89u, 0x0041cc8eu,
         0x0041cc93u, 0x0041ccaeu, 0x0041ccb3u, 0x0041ccccu, 0x0041cce0u, 0x0041ccf9u, 0x0041cd08u,
         0x0041cd1cu, 0x0041cd2bu, 0x0041cd30u, 0x0041cd3au, 0x0041cd44u, 0x0041cd4eu, 0x0041cd58u,
         0x0041cd74u, 0x0041cd8au, 0x0041cd94u, 0x0041cd99u, 0x0041cd9eu, 0x0041cdbau, 0x0041cdceu,
         0x0041cdddu, 0x0041cdebu, 0x0041ce01u, 0x0041ce0du, 0x0041ce19u, 0x0041ce25u, 0x0041ce2fu,
         0x0041ce31u, 0x0041ce3du, 0x0041ce48u, 0x0041ce4eu, 0x0041ce5eu, 0x0041ce64u, 0x0041ce69u,
         0x0041ce73u, 0x0041ce78u, 0x0041ce96u, 0x0041ce9bu, 0x0041cea0u, 0x0041cea5u, 0x0041ceafu,
         0x0041ceb7u, 0x0041cebcu, 0x0041cecbu, 0x0041ced0u, 0x0041cedau, 0x0041cee1u, 0x0041cef0u,
         0x0041cefau, 0x0041cf0eu, 0x0041cf1fu, 0x0041cf27u, 0x0041cf31u, 0x0041cf40u, 0x0041cf4fu,
         0x0041cf63u, 0x0041cf72u, 0x0041cf8bu, 0x0041cf90u, 0x0041cf97u, 0x0041cfa1u, 0x0041cfa7u,
         0x0041cfbcu, 0x0041cfc6u, 0x0041cfd0u, 0x0041cfd5u, 0x0041d016u, 0x0041d020u, 0x0041d03bu,
         0x0041d045u, 0x0041d04cu, 0x0041d051u, 0x0041d056u, 0x0041d05bu, 0x0041d060u, 0x0041d068u,
         0x0041d072u, 0x0041d07cu, 0x0041d081u, 0x0041d086u, 0x0041d08eu, 0x0041d090u, 0x0041d09au,
         0x0041d0a9u, 0x0041d0b3u, 0x0041d0bdu, 0x0041d0c2u, 0x0041d0c7u, 0x0041d0cfu, 0x0041d0d4u,
         0x0041d0dau, 0x0041d0e6u, 0x0041d0ebu, 0x0041d0f0u, 0x0041d0f5u, 0x0041d105u, 0x0041d10au,
         0x0041d10fu, 0x0041d11fu, 0x0041d129u, 0x0041d13eu, 0x0041d14du, 0x0041d163u, 0x0041d168u,
         0x0041d172u, 0x0041d17cu, 0x0041d181u, 0x0041d190u, 0x0041d1a8u, 0x0041d1b8u, 0x0041d1bau,
         0x0041d1bfu, 0x0041d1c9u, 0x0041d1cbu, 0x0041d1d0u, 0x0041d1d6u, 0x0041d1deu, 0x0041d1eau,
         0x0041d1efu, 0x0041d1f4u, 0x0041d1feu, 0x0041d20du, 0x0041d221u, 0x0041d226u, 0x0041d235u,
         0x0041d23au, 0x0041d240u, 0x0041d24fu, 0x0041d263u, 0x0041d268u, 0x0041d26du, 0x0041d272u,
         0x0041d282u, 0x0041d292u, 0x0041d2a1u, 0x0041d2bau, 0x0041d2ceu, 0x0041d2d3u, 0x0041d2f4u,
         0x0041d2feu, 0x0041d308u, 0x0041d312u, 0x0041d317u, 0x0041d319u, 0x0041d321u, 0x0041d326u,
         0x0041d32bu, 0x0041d33bu, 0x0041d345u, 0x0041d356u, 0x0041d371u, 0x0041d372u, 0x0041d38fu,
         0x0041d399u, 0x0041d3a6u, 0x0041d3aeu, 0x0041d3b3u, 0x0041d3beu, 0x0041d3c6u, 0x0041d3d0u,
         0x0041d3dau, 0x0041d3efu, 0x0041d3f9u, 0x0041d426u, 0x0041d42bu, 0x0041d440u, 0x0041d448u,
         0x0041d45eu, 0x0041d463u, 0x0041d468u, 0x0041d46du, 0x0041d472u, 0x0041d477u, 0x0041d482u,
         0x0041d48cu, 0x0041d49fu, 0x0041d4a2u, 0x0041d984u, 0x0041d993u, 0x0041d998u, 0x0041d99du,
         0x0041d9a5u, 0x0041d9a6u, 0x0041d9adu, 0x0041d9b2u, 0x0041d9c1u, 0x0041d9cdu, 0x0041d9dcu,
         0x0041d9e9u, 0x0041d9eeu, 0x0041d9f8u, 0x0041da07u, 0x0041da22u, 0x0041da39u, 0x0041da49u,
         0x0041da4eu, 0x0041da87u, 0x0041da96u, 0x0041dab2u, 0x0041dab4u, 0x0041dab8u, 0x0041dabau,
         0x0041dabeu, 0x0041dac0u, 0x0041daedu, 0x0041db17u, 0x0041db41u, 0x0041db46u, 0x0041db5bu,
         0x0041db6au, 0x0041db6fu, 0x0041db79u, 0x0041db8fu, 0x0041db99u, 0x0041dbbdu, 0x0041dbc4u,
         0x0041dbceu, 0x0041dbd8u, 0x0041dbe2u, 0x0041dbecu, 0x0041dbf6u, 0x0041dc00u, 0x0041dc0au,
         0x0041dc14u, 0x0041dc1eu, 0x0041dc28u, 0x0041dc32u, 0x0041dc3cu, 0x0041dc46u, 0x0041dc50u,
         0x0041dc5au, 0x0041dc64u, 0x0041dc6eu, 0x0041dc78u, 0x0041dc82u, 0x0041dc8cu, 0x0041dc96u,
         0x0041dca0u, 0x0041dcaau, 0x0041dcb4u, 0x0041dcbeu, 0x0041dcc8u, 0x0041dcd2u, 0x0041dcdcu,
         0x0041dce6u, 0x0041dcf0u, 0x0041dcfau, 0x0041dd04u, 0x0041dd0eu, 0x0041dd18u, 0x0041dd20u,
         0x0041dd2fu, 0x0041dd34u, 0x0041dd39u, 0x0041dd3fu, 0x0041dd45u, 0x0041dd4au, 0x0041dd50u,
         0x0041dd58u, 0x0041dd5fu, 0x0041dd69u, 0x0041dd7au, 0x0041dd7fu, 0x0041dd84u, 0x0041dd89u,
         0x0041dd93u, 0x0041dd98u, 0x0041ddb5u, 0x0041ddb6u, 0x0041ddc3u, 0x0041ddc8u, 0x0041ddc9u,
         0x0041ddceu, 0x0041ddd0u, 0x0041ddd6u, 0x0041ddd8u, 0x0041ddddu, 0x0041dde6u, 0x0041ddefu,
         0x0041ddf8u, 0x0041de02u, 0x0041de07u, 0x0041de11u, 0x0041de20u, 0x0041de4du, 0x0041de52u,
         0x0041de5du, 0x0041de64u, 0x0041de6eu, 0x0041de6fu, 0x0041de77u, 0x0041de81u, 0x0041de8fu,
         0x0041de9fu, 0x0041dea4u, 0x0041dea9u, 0x0041dec4u, 0x0041dec9u, 0x0041ded3u, 0x0041deddu,
         0x0041dee7u, 0x0041deecu, 0x0041df41u, 0x0041df4bu, 0x0041df52u, 0x0041df70u, 0x0041df79u,
         0x0041df7fu, 0x0041df80u, 0x0041df8au,
     }},
    // Unit 22: two code pointers that unit 20 and units 14 and 19 name (2).
    {22,
     {
         0x0041e3c4u, 0x0041ec50u,
     }},
    // Unit 23: the reaction and shake processes beside the mirrored drivers (82).
    {23,
     {
         0x0041f80au, 0x0041f80fu, 0x0041f814u, 0x0041f81bu, 0x0041f822u, 0x0041f82cu, 0x0041f836u,
         0x0041f845u, 0x0041f84au, 0x0041f859u, 0x0041f85eu, 0x0041f863u, 0x0041f86du, 0x0041f873u,
         0x0041f87du, 0x0041f883u, 0x0041f896u, 0x0041f89bu, 0x0041f89du, 0x0041f8a3u, 0x0041f8b7u,
         0x0041f8bcu, 0x0041f8c1u, 0x0041f8cbu, 0x0041f8d5u, 0x0041f8e4u, 0x0041f8e9u, 0x0041f8eeu,
         0x0041f8f8u, 0x0041f902u, 0x0041f907u, 0x0041f934u, 0x0041f939u, 0x0041f948u, 0x0041f963u,
         0x0041f96du, 0x0041f972u, 0x0041f97cu, 0x0041f984u, 0x0041f989u, 0x0041f993u, 0x0041f99du,
         0x0041f9a2u, 0x0041f9acu, 0x0041f9b9u, 0x0041f9c8u, 0x0041f9d2u, 0x0041f9dcu, 0x0041f9e8u,
         0x0041f9f0u, 0x0041f9f5u, 0x0041fa04u, 0x0041fa09u, 0x0041fa0eu, 0x0041fa13u, 0x0041fa18u,
         0x0041fa22u, 0x0041fa2cu, 0x0041fa31u, 0x0041fa45u, 0x0041fa59u, 0x0041fa63u, 0x0041fa6du,
         0x0041fa73u, 0x0041fa7du, 0x0041fa83u, 0x0041fa88u, 0x0041fa9cu, 0x0041fab6u, 0x0041fac4u,
         0x0041fac9u, 0x0041faffu, 0x0041fb06u, 0x0041fb10u, 0x0041fb21u, 0x0041fb27u, 0x0041fb31u,
         0x0041fb33u, 0x0041fb3du, 0x0041fb42u, 0x0041fb4cu, 0x0041fb64u,
     }},
    // Unit 31: the display reset, palette fades and sound playing (72).
    {31,
     {
         0x004272bcu, 0x004272c8u, 0x004272d9u, 0x004272deu, 0x0042737bu, 0x00427385u, 0x0042738du,
         0x00427395u, 0x00427397u, 0x004273acu, 0x004273b6u, 0x004273c5u, 0x004273e5u, 0x004273eeu,
         0x00427437u, 0x00427449u, 0x0042745bu, 0x0042746du, 0x00427484u, 0x0042749bu, 0x004274b2u,
         0x004274c2u, 0x004274ceu, 0x004274d4u, 0x004274e0u, 0x004274edu, 0x004274f5u, 0x004274f9u,
         0x004274feu, 0x0042751du, 0x00427521u, 0x0042752fu, 0x0042753cu, 0x00427553u, 0x00427567u,
         0x00427571u, 0x00427573u, 0x0042757du, 0x00427582u, 0x00427595u, 0x004275adu, 0x004275afu,
         0x004275c9u, 0x004275cbu, 0x004275e3u, 0x004275e5u, 0x004275eeu, 0x004275f2u, 0x00427604u,
         0x00427615u, 0x0042762au, 0x00427632u, 0x00427645u, 0x0042764au, 0x00427abcu, 0x00427ac7u,
         0x00427adau, 0x00427adcu, 0x00427ae1u, 0x00427ae7u, 0x00427aedu, 0x00427af6u, 0x00427b0bu,
         0x00427b10u, 0x00427b17u, 0x00427b1cu, 0x00427b1eu, 0x00427b33u, 0x00427b38u, 0x00427b3fu,
         0x00427b44u, 0x00427b45u,
     }},
    // Unit 33: trace_clock_uninstall (1).
    {33,
     {
         0x0042c9c5u,
     }},
};

// Targets that are no entry on purpose: the guest transfers there only when
// its data leads to a fault, which the unit reports as missing translation.
const std::set<uint32_t> kNoEntryTargets = {
    0x0043a453u,  // unit 47: a target of unit 46's decoded digit table
};

// Units whose entry list is complete.
const std::set<int> kFullyListed = {5, 6, 7, 8, 16, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31};

int unit_holding(uint32_t address) {
  const ChunkEntry* row = find_chunk(address);
  return row ? static_cast<int>(row - translation_index.chunk_table) : -1;
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// What the sources say, read once.
struct Program {
  struct Target {
    uint32_t address;
    std::string source;
  };
  std::map<int, std::map<uint32_t, bool>> cases;  // unit -> case -> made up
  std::map<int, std::vector<uint32_t>> repeated;  // unit -> cases given twice
  std::vector<Target> targets;                     // named in a source outside its own unit
  std::map<int, std::set<uint32_t>> awaited;       // the list above
  std::map<int, std::set<uint32_t>> needed;        // what is missing today, by unit

  Program() {
    for (const std::string& path : translated_sources()) {
      const std::string source = unit_source(path);
      const int own = source_unit(path);
      if (own >= 0) {
        cases[own];  // a unit with no case yet still has its source
        for (const MarkedCase& c : marked_case_labels(source)) {
          if (!cases[own].emplace(c.address, c.made_up).second) repeated[own].push_back(c.address);
        }
      }
      for (uint32_t address : code_address_constants(source)) {
        const int unit = unit_holding(address);
        if (unit >= 0 && unit != own) targets.push_back({address, path});
      }
    }
    for (const AwaitedUnit& a : kAwaitingTranslation) awaited[a.unit].insert(a.addresses.begin(), a.addresses.end());
    for (const Target& t : targets) {
      const int unit = unit_holding(t.address);
      if (!cases[unit].count(t.address) && !kNoEntryTargets.count(t.address)) needed[unit].insert(t.address);
    }
    for (int unit : kFullyListed) {
      for (uint32_t address : all_listed_entries(std::to_string(unit)))
        if (!cases[unit].count(address)) needed[unit].insert(address);
    }
  }

  bool is_awaited(uint32_t address) const {
    const auto it = awaited.find(unit_holding(address));
    return it != awaited.end() && it->second.count(address);
  }

  // The list as it should read today, for the failure message.
  std::string awaiting_list_today() const {
    std::string text;
    for (const auto& [unit, addresses] : needed) {
      if (addresses.empty()) continue;
      text += "    {" + std::to_string(unit) + ",\n     {";
      int column = 0;
      for (uint32_t a : addresses) {
        text += (column++ % 7 == 0 ? "\n         " : " ") + std::string("0x") + hex(a) + "u,";
      }
      text += "\n     }},\n";
    }
    return text;
  }
};

const Program& program() {
  static const Program p;
  return p;
}

TEST(UnitLinksTest, SourcesAreFoundForEveryUnit) {
  const Program& p = program();
  size_t count = 0;
  for (int unit = 0; unit < static_cast<int>(UNIT_COUNT); ++unit) {
    EXPECT_TRUE(p.cases.count(unit)) << "no source of unit " << unit;
    if (p.cases.count(unit)) count += p.cases.at(unit).size();
  }
  EXPECT_EQ(p.cases.size(), static_cast<size_t>(UNIT_COUNT));
  EXPECT_GT(count, 8000u);
  EXPECT_GT(p.targets.size(), 1000u);
}

TEST(UnitLinksTest, TransfersBetweenUnitsLandOnNamedCases) {
  const Program& p = program();
  std::string faults;
  for (const Program::Target& t : p.targets) {
    const int unit = unit_holding(t.address);
    const auto& cases = p.cases.at(unit);
    const auto it = cases.find(t.address);
    if (it == cases.end()) {
      if (!p.is_awaited(t.address) && !kNoEntryTargets.count(t.address))
        faults += t.source + ": " + hex(t.address) + " is no case of unit " + std::to_string(unit) + "\n";
    } else if (it->second) {
      faults += t.source + ": " + hex(t.address) + " is a made-up resume point of unit " + std::to_string(unit) + "\n";
    }
  }
  EXPECT_EQ(faults, "");
}

TEST(UnitLinksTest, EveryCaseComesBackThroughTheUnitSearchWithTheStopFlagSet) {
  const Program& p = program();
  g_cpu.stop_flag.store(1);
  for (const auto& [unit, cases] : p.cases) {
    SCOPED_TRACE(testing::Message() << "unit " << unit);
    ASSERT_LT(unit, static_cast<int>(UNIT_COUNT));
    const ChunkEntry* own = &translation_index.chunk_table[unit];
    EXPECT_EQ(p.repeated.count(unit), 0u) << "case " << hex(p.repeated.count(unit) ? p.repeated.at(unit)[0] : 0);
    for (const auto& [address, made_up] : cases) {
      const ChunkEntry* row = find_chunk(address);
      EXPECT_EQ(row, own) << "case " << hex(address) << " is searched in another unit";
      if (row) {
        EXPECT_EQ(row->entry(address), address) << hex(address);
      }
    }
  }
  g_cpu.stop_flag.store(0);
}

TEST(UnitLinksTest, FullyListedUnitsHoldExactlyTheirLists) {
  const Program& p = program();
  for (int unit : kFullyListed) {
    SCOPED_TRACE(testing::Message() << "unit " << unit);
    const std::vector<uint32_t> list = all_listed_entries(std::to_string(unit));
    const std::set<uint32_t> listed(list.begin(), list.end());
    ASSERT_FALSE(listed.empty());
    for (const auto& [address, made_up] : p.cases.at(unit)) {
      EXPECT_TRUE(listed.count(address)) << hex(address) << " is not in the unit's list";
    }
    for (uint32_t address : listed) {
      EXPECT_TRUE(p.cases.at(unit).count(address) || p.is_awaited(address)) << hex(address) << " is no case";
    }
  }
}

// The list of awaited addresses holds only what is still missing: nothing
// that has become a case, nothing that nobody awaits any more.
TEST(UnitLinksTest, AwaitingListOnlyShrinks) {
  const Program& p = program();
  bool current = true;
  for (const AwaitedUnit& a : kAwaitingTranslation) {
    for (uint32_t address : a.addresses) {
      EXPECT_EQ(unit_holding(address), a.unit) << hex(address);
      const bool built = p.cases.count(a.unit) && p.cases.at(a.unit).count(address);
      EXPECT_FALSE(built) << hex(address) << " has become a case of unit " << a.unit << ": take it off the list";
      const bool needed = p.needed.count(a.unit) && p.needed.at(a.unit).count(address);
      EXPECT_TRUE(needed || built) << hex(address) << " is awaited by no unit and in no list";
      current = current && needed && !built;
    }
  }
  if (!current) ADD_FAILURE() << "the list as it reads today:\n" << p.awaiting_list_today();
}

}  // namespace
