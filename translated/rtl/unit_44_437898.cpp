// Unit 44: guest 00437898h-00438806h (sound library's mixer).
//
// The last 23 saturating build-buffer conversion routines, with the tail of
// snd_convert_u8_split_lr_clip, whose loop comes in from unit 43 at 00437898h
// and whose first limit stubs go back there to 00437888h; then the 45 mixing
// members for modes 00h-3Ah (the signed rate-converting members for 3Bh, 3Eh
// and 3Fh and the scaling members lie in unit 45). The last member,
// snd_mix_s16_lr_to_mono_rate, ends with its RET at 00438806h in unit 45.
// translated/rtl/mixer_routines.h runs each routine by its mode; the leaders
// inside a routine carry made-up addresses at the routine's fixed distances.
#include "translated/contract.h"
#include "translated/rtl/mixer_routines.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_437898, 0x00437898u, 0x00438806u)
  // ---- Build-buffer conversion routines, saturating: ESI = build buffer, EDI
  // (and EBX for the split ones) = output, ECX = frames -----------------------------------
  // snd_convert_u8_split_lr_clip, mode 58h (from 00437872h in the unit before)
  case 0x00437898:  // the second value within the limits
  case 0x004378ac:  // made-up resume point: return
  case 0x004378ad:  // made-up resume point: first limit stub: 7FFFh
  case 0x004378b4:  // made-up resume point: first limit stub: -8000h
  case 0x004378bb:  // made-up resume point: second limit stub: 7FFFh
  case 0x004378c2:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x58, 0x00437872u, 0x004378C9u);
  // snd_convert_s8_split_lr_clip, mode 59h
  case 0x004378c9:
  case 0x004378d8:  // made-up resume point: past the first upper limit test
  case 0x004378df:  // made-up resume point: the first value within the limits
  case 0x004378e7:  // made-up resume point: past the second upper limit test
  case 0x004378ef:  // made-up resume point: the second value within the limits
  case 0x004378f8:  // made-up resume point: return
  case 0x004378f9:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437900:  // made-up resume point: first limit stub: -8000h
  case 0x00437907:  // made-up resume point: second limit stub: 7FFFh
  case 0x0043790e:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x59, 0x004378C9u, 0x00437915u);
  // snd_convert_u8_split_rl_clip, mode 5Ah
  case 0x00437915:
  case 0x00437924:  // made-up resume point: past the first upper limit test
  case 0x0043792b:  // made-up resume point: the first value within the limits
  case 0x00437933:  // made-up resume point: past the second upper limit test
  case 0x0043793b:  // made-up resume point: the second value within the limits
  case 0x0043794f:  // made-up resume point: return
  case 0x00437950:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437957:  // made-up resume point: first limit stub: -8000h
  case 0x0043795e:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437965:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x5A, 0x00437915u, 0x0043796Cu);
  // snd_convert_s8_split_rl_clip, mode 5Bh
  case 0x0043796c:
  case 0x0043797b:  // made-up resume point: past the first upper limit test
  case 0x00437982:  // made-up resume point: the first value within the limits
  case 0x0043798a:  // made-up resume point: past the second upper limit test
  case 0x00437992:  // made-up resume point: the second value within the limits
  case 0x0043799b:  // made-up resume point: return
  case 0x0043799c:  // made-up resume point: first limit stub: 7FFFh
  case 0x004379a3:  // made-up resume point: first limit stub: -8000h
  case 0x004379aa:  // made-up resume point: second limit stub: 7FFFh
  case 0x004379b1:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x5B, 0x0043796Cu, 0x004379B8u);
  // snd_convert_u16_mono_clip, mode 60h
  case 0x004379b8:
  case 0x004379c4:  // made-up resume point: past the upper limit test
  case 0x004379cb:  // made-up resume point: the value within the limits
  case 0x004379d9:  // made-up resume point: return
  case 0x004379da:  // made-up resume point: limit stub: 7FFFh
  case 0x004379e1:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x60, 0x004379B8u, 0x004379E8u);
  // snd_convert_s16_mono_clip, mode 61h
  case 0x004379e8:
  case 0x004379f4:  // made-up resume point: past the upper limit test
  case 0x004379fb:  // made-up resume point: the value within the limits
  case 0x00437a04:  // made-up resume point: return
  case 0x00437a05:  // made-up resume point: limit stub: 7FFFh
  case 0x00437a0c:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x61, 0x004379E8u, 0x00437A13u);
  // snd_convert_u16_mono_msb_first_clip, mode 64h
  case 0x00437a13:
  case 0x00437a1f:  // made-up resume point: past the upper limit test
  case 0x00437a26:  // made-up resume point: the value within the limits
  case 0x00437a36:  // made-up resume point: return
  case 0x00437a37:  // made-up resume point: limit stub: 7FFFh
  case 0x00437a3e:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x64, 0x00437A13u, 0x00437A45u);
  // snd_convert_s16_mono_msb_first_clip, mode 65h
  case 0x00437a45:
  case 0x00437a51:  // made-up resume point: past the upper limit test
  case 0x00437a58:  // made-up resume point: the value within the limits
  case 0x00437a63:  // made-up resume point: return
  case 0x00437a64:  // made-up resume point: limit stub: 7FFFh
  case 0x00437a6b:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x65, 0x00437A45u, 0x00437A72u);
  // snd_convert_u16_lr_clip, mode 70h
  case 0x00437a72:
  case 0x00437a81:  // made-up resume point: past the first upper limit test
  case 0x00437a88:  // made-up resume point: the first value within the limits
  case 0x00437a90:  // made-up resume point: past the second upper limit test
  case 0x00437a98:  // made-up resume point: the second value within the limits
  case 0x00437ab0:  // made-up resume point: return
  case 0x00437ab1:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437ab8:  // made-up resume point: first limit stub: -8000h
  case 0x00437abf:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437ac6:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x70, 0x00437A72u, 0x00437ACDu);
  // snd_convert_s16_lr_clip, mode 71h
  case 0x00437acd:
  case 0x00437adc:  // made-up resume point: past the first upper limit test
  case 0x00437ae3:  // made-up resume point: the first value within the limits
  case 0x00437aeb:  // made-up resume point: past the second upper limit test
  case 0x00437af3:  // made-up resume point: the second value within the limits
  case 0x00437b00:  // made-up resume point: return
  case 0x00437b01:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437b08:  // made-up resume point: first limit stub: -8000h
  case 0x00437b0f:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437b16:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x71, 0x00437ACDu, 0x00437B1Du);
  // snd_convert_u16_rl_clip, mode 72h
  case 0x00437b1d:
  case 0x00437b2c:  // made-up resume point: past the first upper limit test
  case 0x00437b33:  // made-up resume point: the first value within the limits
  case 0x00437b3b:  // made-up resume point: past the second upper limit test
  case 0x00437b43:  // made-up resume point: the second value within the limits
  case 0x00437b5b:  // made-up resume point: return
  case 0x00437b5c:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437b63:  // made-up resume point: first limit stub: -8000h
  case 0x00437b6a:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437b71:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x72, 0x00437B1Du, 0x00437B78u);
  // snd_convert_s16_rl_clip, mode 73h
  case 0x00437b78:
  case 0x00437b87:  // made-up resume point: past the first upper limit test
  case 0x00437b8e:  // made-up resume point: the first value within the limits
  case 0x00437b96:  // made-up resume point: past the second upper limit test
  case 0x00437b9e:  // made-up resume point: the second value within the limits
  case 0x00437bab:  // made-up resume point: return
  case 0x00437bac:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437bb3:  // made-up resume point: first limit stub: -8000h
  case 0x00437bba:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437bc1:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x73, 0x00437B78u, 0x00437BC8u);
  // snd_convert_u16_lr_msb_first_clip, mode 74h
  case 0x00437bc8:
  case 0x00437bd7:  // made-up resume point: past the first upper limit test
  case 0x00437bde:  // made-up resume point: the first value within the limits
  case 0x00437be6:  // made-up resume point: past the second upper limit test
  case 0x00437bee:  // made-up resume point: the second value within the limits
  case 0x00437c0a:  // made-up resume point: return
  case 0x00437c0b:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437c12:  // made-up resume point: first limit stub: -8000h
  case 0x00437c19:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437c20:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x74, 0x00437BC8u, 0x00437C27u);
  // snd_convert_s16_lr_msb_first_clip, mode 75h
  case 0x00437c27:
  case 0x00437c36:  // made-up resume point: past the first upper limit test
  case 0x00437c3d:  // made-up resume point: the first value within the limits
  case 0x00437c45:  // made-up resume point: past the second upper limit test
  case 0x00437c4d:  // made-up resume point: the second value within the limits
  case 0x00437c5e:  // made-up resume point: return
  case 0x00437c5f:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437c66:  // made-up resume point: first limit stub: -8000h
  case 0x00437c6d:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437c74:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x75, 0x00437C27u, 0x00437C7Bu);
  // snd_convert_u16_rl_msb_first_clip, mode 76h
  case 0x00437c7b:
  case 0x00437c8a:  // made-up resume point: past the first upper limit test
  case 0x00437c91:  // made-up resume point: the first value within the limits
  case 0x00437c99:  // made-up resume point: past the second upper limit test
  case 0x00437ca1:  // made-up resume point: the second value within the limits
  case 0x00437cbd:  // made-up resume point: return
  case 0x00437cbe:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437cc5:  // made-up resume point: first limit stub: -8000h
  case 0x00437ccc:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437cd3:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x76, 0x00437C7Bu, 0x00437CDAu);
  // snd_convert_s16_rl_msb_first_clip, mode 77h
  case 0x00437cda:
  case 0x00437ce9:  // made-up resume point: past the first upper limit test
  case 0x00437cf0:  // made-up resume point: the first value within the limits
  case 0x00437cf8:  // made-up resume point: past the second upper limit test
  case 0x00437d00:  // made-up resume point: the second value within the limits
  case 0x00437d11:  // made-up resume point: return
  case 0x00437d12:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437d19:  // made-up resume point: first limit stub: -8000h
  case 0x00437d20:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437d27:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x77, 0x00437CDAu, 0x00437D2Eu);
  // snd_convert_u16_split_lr_clip, mode 78h
  case 0x00437d2e:
  case 0x00437d3d:  // made-up resume point: past the first upper limit test
  case 0x00437d44:  // made-up resume point: the first value within the limits
  case 0x00437d4c:  // made-up resume point: past the second upper limit test
  case 0x00437d54:  // made-up resume point: the second value within the limits
  case 0x00437d6e:  // made-up resume point: return
  case 0x00437d6f:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437d76:  // made-up resume point: first limit stub: -8000h
  case 0x00437d7d:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437d84:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x78, 0x00437D2Eu, 0x00437D8Bu);
  // snd_convert_s16_split_lr_clip, mode 79h
  case 0x00437d8b:
  case 0x00437d9a:  // made-up resume point: past the first upper limit test
  case 0x00437da1:  // made-up resume point: the first value within the limits
  case 0x00437da9:  // made-up resume point: past the second upper limit test
  case 0x00437db1:  // made-up resume point: the second value within the limits
  case 0x00437dc0:  // made-up resume point: return
  case 0x00437dc1:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437dc8:  // made-up resume point: first limit stub: -8000h
  case 0x00437dcf:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437dd6:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x79, 0x00437D8Bu, 0x00437DDDu);
  // snd_convert_u16_split_rl_clip, mode 7Ah
  case 0x00437ddd:
  case 0x00437dec:  // made-up resume point: past the first upper limit test
  case 0x00437df3:  // made-up resume point: the first value within the limits
  case 0x00437dfb:  // made-up resume point: past the second upper limit test
  case 0x00437e03:  // made-up resume point: the second value within the limits
  case 0x00437e1d:  // made-up resume point: return
  case 0x00437e1e:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437e25:  // made-up resume point: first limit stub: -8000h
  case 0x00437e2c:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437e33:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7A, 0x00437DDDu, 0x00437E3Au);
  // snd_convert_s16_split_rl_clip, mode 7Bh
  case 0x00437e3a:
  case 0x00437e49:  // made-up resume point: past the first upper limit test
  case 0x00437e50:  // made-up resume point: the first value within the limits
  case 0x00437e58:  // made-up resume point: past the second upper limit test
  case 0x00437e60:  // made-up resume point: the second value within the limits
  case 0x00437e6f:  // made-up resume point: return
  case 0x00437e70:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437e77:  // made-up resume point: first limit stub: -8000h
  case 0x00437e7e:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437e85:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7B, 0x00437E3Au, 0x00437E8Cu);
  // snd_convert_u16_split_lr_msb_first_clip, mode 7Ch
  case 0x00437e8c:
  case 0x00437e9b:  // made-up resume point: past the first upper limit test
  case 0x00437ea2:  // made-up resume point: the first value within the limits
  case 0x00437eaa:  // made-up resume point: past the second upper limit test
  case 0x00437eb2:  // made-up resume point: the second value within the limits
  case 0x00437ed0:  // made-up resume point: return
  case 0x00437ed1:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437ed8:  // made-up resume point: first limit stub: -8000h
  case 0x00437edf:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437ee6:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7C, 0x00437E8Cu, 0x00437EEDu);
  // snd_convert_s16_split_lr_msb_first_clip, mode 7Dh
  case 0x00437eed:
  case 0x00437efc:  // made-up resume point: past the first upper limit test
  case 0x00437f03:  // made-up resume point: the first value within the limits
  case 0x00437f0b:  // made-up resume point: past the second upper limit test
  case 0x00437f13:  // made-up resume point: the second value within the limits
  case 0x00437f26:  // made-up resume point: return
  case 0x00437f27:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437f2e:  // made-up resume point: first limit stub: -8000h
  case 0x00437f35:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437f3c:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7D, 0x00437EEDu, 0x00437F43u);
  // snd_convert_u16_split_rl_msb_first_clip, mode 7Eh
  case 0x00437f43:
  case 0x00437f52:  // made-up resume point: past the first upper limit test
  case 0x00437f59:  // made-up resume point: the first value within the limits
  case 0x00437f61:  // made-up resume point: past the second upper limit test
  case 0x00437f69:  // made-up resume point: the second value within the limits
  case 0x00437f87:  // made-up resume point: return
  case 0x00437f88:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437f8f:  // made-up resume point: first limit stub: -8000h
  case 0x00437f96:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437f9d:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7E, 0x00437F43u, 0x00437FA4u);
  // snd_convert_s16_split_rl_msb_first_clip, mode 7Fh
  case 0x00437fa4:
  case 0x00437fb3:  // made-up resume point: past the first upper limit test
  case 0x00437fba:  // made-up resume point: the first value within the limits
  case 0x00437fc2:  // made-up resume point: past the second upper limit test
  case 0x00437fca:  // made-up resume point: the second value within the limits
  case 0x00437fdd:  // made-up resume point: return
  case 0x00437fde:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437fe5:  // made-up resume point: first limit stub: -8000h
  case 0x00437fec:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437ff3:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x7F, 0x00437FA4u, 0x00437FFAu);

  // ---- Mixing members: ESI = sample frames, EDI = build buffer, ECX = rate phase,
  // MixerState at 0054551Ch ------------------------------------------------------------
  // snd_mix_u8_mono_to_mono, mode 00h
  case 0x00437ffa:
  case 0x00438002:  // made-up resume point: past the source-end test
  case 0x0043801a:  // made-up resume point: return
    MIXER_MIX(0x00, 0x00437FFAu, 0x0043801Bu);
  // snd_mix_u8_mono_to_stereo, mode 01h
  case 0x0043801b:
  case 0x00438023:  // made-up resume point: past the source-end test
  case 0x0043803e:  // made-up resume point: return
    MIXER_MIX(0x01, 0x0043801Bu, 0x0043803Fu);
  // snd_mix_u8_lr_to_mono, mode 02h
  case 0x0043803f:
  case 0x00438047:  // made-up resume point: past the source-end test
  case 0x0043806a:  // made-up resume point: return
    MIXER_MIX(0x02, 0x0043803Fu, 0x0043806Bu);
  // snd_mix_u8_lr_to_stereo, mode 03h
  case 0x0043806b:
  case 0x00438073:  // made-up resume point: past the source-end test
  case 0x0043809c:  // made-up resume point: return
    MIXER_MIX(0x03, 0x0043806Bu, 0x0043809Du);
  // snd_mix_u8_rl_to_mono, mode 06h
  case 0x0043809d:
  case 0x004380a5:  // made-up resume point: past the source-end test
  case 0x004380c8:  // made-up resume point: return
    MIXER_MIX(0x06, 0x0043809Du, 0x004380C9u);
  // snd_mix_u8_rl_to_stereo, mode 07h
  case 0x004380c9:
  case 0x004380d1:  // made-up resume point: past the source-end test
  case 0x004380fa:  // made-up resume point: return
    MIXER_MIX(0x07, 0x004380C9u, 0x004380FBu);
  // snd_mix_u16_mono_to_mono, mode 08h
  case 0x004380fb:
  case 0x00438103:  // made-up resume point: past the source-end test
  case 0x0043811e:  // made-up resume point: return
    MIXER_MIX(0x08, 0x004380FBu, 0x0043811Fu);
  // snd_mix_u16_mono_to_stereo, mode 09h
  case 0x0043811f:
  case 0x00438127:  // made-up resume point: past the source-end test
  case 0x00438145:  // made-up resume point: return
    MIXER_MIX(0x09, 0x0043811Fu, 0x00438146u);
  // snd_mix_u16_lr_to_mono, mode 0Ah
  case 0x00438146:
  case 0x0043814e:  // made-up resume point: past the source-end test
  case 0x00438173:  // made-up resume point: return
    MIXER_MIX(0x0A, 0x00438146u, 0x00438174u);
  // snd_mix_u16_lr_to_stereo, mode 0Bh
  case 0x00438174:
  case 0x0043817c:  // made-up resume point: past the source-end test
  case 0x004381a7:  // made-up resume point: return
    MIXER_MIX(0x0B, 0x00438174u, 0x004381A8u);
  // snd_mix_u16_rl_to_mono, mode 0Eh
  case 0x004381a8:
  case 0x004381b0:  // made-up resume point: past the source-end test
  case 0x004381d5:  // made-up resume point: return
    MIXER_MIX(0x0E, 0x004381A8u, 0x004381D6u);
  // snd_mix_u16_rl_to_stereo, mode 0Fh
  case 0x004381d6:
  case 0x004381de:  // made-up resume point: past the source-end test
  case 0x00438209:  // made-up resume point: return
    MIXER_MIX(0x0F, 0x004381D6u, 0x0043820Au);
  // snd_mix_s8_mono_to_mono, mode 10h
  case 0x0043820a:
  case 0x00438212:  // made-up resume point: past the source-end test
  case 0x00438225:  // made-up resume point: return
    MIXER_MIX(0x10, 0x0043820Au, 0x00438226u);
  // snd_mix_s8_mono_to_stereo, mode 11h
  case 0x00438226:
  case 0x0043822e:  // made-up resume point: past the source-end test
  case 0x00438244:  // made-up resume point: return
    MIXER_MIX(0x11, 0x00438226u, 0x00438245u);
  // snd_mix_s8_lr_to_mono, mode 12h
  case 0x00438245:
  case 0x0043824d:  // made-up resume point: past the source-end test
  case 0x00438265:  // made-up resume point: return
    MIXER_MIX(0x12, 0x00438245u, 0x00438266u);
  // snd_mix_s8_lr_to_stereo, mode 13h
  case 0x00438266:
  case 0x0043826e:  // made-up resume point: past the source-end test
  case 0x0043828c:  // made-up resume point: return
    MIXER_MIX(0x13, 0x00438266u, 0x0043828Du);
  // snd_mix_s8_rl_to_mono, mode 16h
  case 0x0043828d:
  case 0x00438295:  // made-up resume point: past the source-end test
  case 0x004382ad:  // made-up resume point: return
    MIXER_MIX(0x16, 0x0043828Du, 0x004382AEu);
  // snd_mix_s8_rl_to_stereo, mode 17h
  case 0x004382ae:
  case 0x004382b6:  // made-up resume point: past the source-end test
  case 0x004382d4:  // made-up resume point: return
    MIXER_MIX(0x17, 0x004382AEu, 0x004382D5u);
  // snd_mix_s16_mono_to_mono, mode 18h
  case 0x004382d5:
  case 0x004382dd:  // made-up resume point: past the source-end test
  case 0x004382f3:  // made-up resume point: return
    MIXER_MIX(0x18, 0x004382D5u, 0x004382F4u);
  // snd_mix_s16_mono_to_stereo, mode 19h
  case 0x004382f4:
  case 0x004382fc:  // made-up resume point: past the source-end test
  case 0x00438315:  // made-up resume point: return
    MIXER_MIX(0x19, 0x004382F4u, 0x00438316u);
  // snd_mix_s16_lr_to_mono, mode 1Ah
  case 0x00438316:
  case 0x0043831e:  // made-up resume point: past the source-end test
  case 0x00438338:  // made-up resume point: return
    MIXER_MIX(0x1A, 0x00438316u, 0x00438339u);
  // snd_mix_s16_lr_to_stereo, mode 1Bh
  case 0x00438339:
  case 0x00438341:  // made-up resume point: past the source-end test
  case 0x00438361:  // made-up resume point: return
    MIXER_MIX(0x1B, 0x00438339u, 0x00438362u);
  // snd_mix_s16_rl_to_mono, mode 1Eh
  case 0x00438362:
  case 0x0043836a:  // made-up resume point: past the source-end test
  case 0x00438384:  // made-up resume point: return
    MIXER_MIX(0x1E, 0x00438362u, 0x00438385u);
  // snd_mix_s16_rl_to_stereo, mode 1Fh
  case 0x00438385:
  case 0x0043838d:  // made-up resume point: past the source-end test
  case 0x004383ad:  // made-up resume point: return
    MIXER_MIX(0x1F, 0x00438385u, 0x004383AEu);
  // snd_mix_u8_mono_to_mono_rate, mode 20h
  case 0x004383ae:
  case 0x004383b6:  // made-up resume point: past the source-end test
  case 0x004383d9:  // made-up resume point: return
    MIXER_MIX(0x20, 0x004383AEu, 0x004383DAu);
  // snd_mix_u8_mono_to_stereo_rate, mode 21h
  case 0x004383da:
  case 0x004383e2:  // made-up resume point: past the source-end test
  case 0x00438408:  // made-up resume point: return
    MIXER_MIX(0x21, 0x004383DAu, 0x00438409u);
  // snd_mix_u8_lr_to_mono_rate, mode 22h
  case 0x00438409:
  case 0x00438411:  // made-up resume point: past the source-end test
  case 0x00438442:  // made-up resume point: return
    MIXER_MIX(0x22, 0x00438409u, 0x00438443u);
  // snd_mix_u8_lr_to_stereo_rate, mode 23h
  case 0x00438443:
  case 0x0043844b:  // made-up resume point: past the source-end test
  case 0x00438482:  // made-up resume point: return
    MIXER_MIX(0x23, 0x00438443u, 0x00438483u);
  // snd_mix_u8_rl_to_mono_rate, mode 26h
  case 0x00438483:
  case 0x0043848b:  // made-up resume point: past the source-end test
  case 0x004384bc:  // made-up resume point: return
    MIXER_MIX(0x26, 0x00438483u, 0x004384BDu);
  // snd_mix_u8_rl_to_stereo_rate, mode 27h
  case 0x004384bd:
  case 0x004384c5:  // made-up resume point: past the source-end test
  case 0x004384fc:  // made-up resume point: return
    MIXER_MIX(0x27, 0x004384BDu, 0x004384FDu);
  // snd_mix_u16_mono_to_mono_rate, mode 28h
  case 0x004384fd:
  case 0x00438505:  // made-up resume point: past the source-end test
  case 0x0043852e:  // made-up resume point: return
    MIXER_MIX(0x28, 0x004384FDu, 0x0043852Fu);
  // snd_mix_u16_mono_to_stereo_rate, mode 29h
  case 0x0043852f:
  case 0x00438537:  // made-up resume point: past the source-end test
  case 0x00438563:  // made-up resume point: return
    MIXER_MIX(0x29, 0x0043852Fu, 0x00438564u);
  // snd_mix_u16_lr_to_mono_rate, mode 2Ah
  case 0x00438564:
  case 0x0043856c:  // made-up resume point: past the source-end test
  case 0x0043859f:  // made-up resume point: return
    MIXER_MIX(0x2A, 0x00438564u, 0x004385A0u);
  // snd_mix_u16_lr_to_stereo_rate, mode 2Bh
  case 0x004385a0:
  case 0x004385a8:  // made-up resume point: past the source-end test
  case 0x004385e1:  // made-up resume point: return
    MIXER_MIX(0x2B, 0x004385A0u, 0x004385E2u);
  // snd_mix_u16_rl_to_mono_rate, mode 2Eh
  case 0x004385e2:
  case 0x004385ea:  // made-up resume point: past the source-end test
  case 0x0043861d:  // made-up resume point: return
    MIXER_MIX(0x2E, 0x004385E2u, 0x0043861Eu);
  // snd_mix_u16_rl_to_stereo_rate, mode 2Fh
  case 0x0043861e:
  case 0x00438626:  // made-up resume point: past the source-end test
  case 0x0043865f:  // made-up resume point: return
    MIXER_MIX(0x2F, 0x0043861Eu, 0x00438660u);
  // snd_mix_s8_mono_to_mono_rate, mode 30h
  case 0x00438660:
  case 0x00438668:  // made-up resume point: past the source-end test
  case 0x00438686:  // made-up resume point: return
    MIXER_MIX(0x30, 0x00438660u, 0x00438687u);
  // snd_mix_s8_mono_to_stereo_rate, mode 31h
  case 0x00438687:
  case 0x0043868f:  // made-up resume point: past the source-end test
  case 0x004386b0:  // made-up resume point: return
    MIXER_MIX(0x31, 0x00438687u, 0x004386B1u);
  // snd_mix_s8_lr_to_mono_rate, mode 32h
  case 0x004386b1:
  case 0x004386b9:  // made-up resume point: past the source-end test
  case 0x004386df:  // made-up resume point: return
    MIXER_MIX(0x32, 0x004386B1u, 0x004386E0u);
  // snd_mix_s8_lr_to_stereo_rate, mode 33h
  case 0x004386e0:
  case 0x004386e8:  // made-up resume point: past the source-end test
  case 0x00438714:  // made-up resume point: return
    MIXER_MIX(0x33, 0x004386E0u, 0x00438715u);
  // snd_mix_s8_rl_to_mono_rate, mode 36h
  case 0x00438715:
  case 0x0043871d:  // made-up resume point: past the source-end test
  case 0x00438743:  // made-up resume point: return
    MIXER_MIX(0x36, 0x00438715u, 0x00438744u);
  // snd_mix_s8_rl_to_stereo_rate, mode 37h
  case 0x00438744:
  case 0x0043874c:  // made-up resume point: past the source-end test
  case 0x00438778:  // made-up resume point: return
    MIXER_MIX(0x37, 0x00438744u, 0x00438779u);
  // snd_mix_s16_mono_to_mono_rate, mode 38h
  case 0x00438779:
  case 0x00438781:  // made-up resume point: past the source-end test
  case 0x004387a5:  // made-up resume point: return
    MIXER_MIX(0x38, 0x00438779u, 0x004387A6u);
  // snd_mix_s16_mono_to_stereo_rate, mode 39h
  case 0x004387a6:
  case 0x004387ae:  // made-up resume point: past the source-end test
  case 0x004387d5:  // made-up resume point: return
    MIXER_MIX(0x39, 0x004387A6u, 0x004387D6u);
  // snd_mix_s16_lr_to_mono_rate, mode 3Ah
  case 0x004387d6:
  case 0x004387de:  // made-up resume point: past the source-end test
    MIXER_MIX(0x3A, 0x004387D6u, 0x00438807u);
TRANSLATED_UNIT_END
