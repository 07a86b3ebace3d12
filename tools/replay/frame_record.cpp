/*
 * Turns each frame of a run into a record of quad hashes, values as text and sound names, keeps
 * such records in a text file that stores only changes, and compares a run with that file. Sounds
 * gather in file-level statics until TakeFrameRecord copies them into a record and clears them.
 * FormatReferences and ParseLine are the two halves of one format and must change together. A
 * check calls StartFrameCheck once, CheckFrameRecord for each frame and FinishFrameCheck at the
 * end, with `checked` as the cursor into the reference.
 */
#include "tools/replay/frame_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "game/ending.h"
#include "game/play_state.h"
#include "game/sequence.h"
#include "world/grid.h"
#include "world/world_draw.h"

// A 24-bit hash of a byte range, eight bytes at a time (the ranges hashed
// here are whole quads or whole grids, multiples of eight bytes).
static uint32_t HashBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The size goes into the seed, so ranges of different lengths start from different states.
    uint64_t h = 0x243F6A8885A308D3ull ^ size;
    // Only whole words are read: a tail shorter than eight bytes would not affect the hash.
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries bits only upwards; this folds the high ones back down so that they
        // act on the next word too.
        h ^= h >> 31;
    }
    // The top 24 bits, which HashText prints as six hex digits.
    return uint32_t(h >> 40);
}

static std::string Text(int32_t v) { return std::to_string(v); }
static std::string Text(uint8_t v) { return std::to_string(int(v)); }
static std::string Text(bool v) { return v ? "1" : "0"; }
static std::string Text(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));  // enough digits to give the float back exactly
    return text;
}
static std::string HashText(uint32_t h) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", unsigned(h));
    return text;
}

// Every value play and drawing keep between frames, in one fixed order.
static std::vector<FrameValue> LiveValues() {
    // FormatReferences and DescribeDifference match values by their index here, so adding, moving
    // or renaming one makes existing references disagree.
    std::vector<FrameValue> values = {{"stage", Text(int32_t(current_stage))}, {"plane", Text(current_plane)}};
#define ADD_VALUE(type, name, start) values.push_back({#name, Text(name)});
    PLAY_VALUES(ADD_VALUE)
#undef ADD_VALUE
#define ADD_SAVED(type, field, live, start) values.push_back({"save." #field, Text(game_save.field)});
    SAVED_VALUES(ADD_SAVED)
#undef ADD_SAVED
    values.push_back({"ending_frame", Text(int32_t(ending_frame))});
    values.push_back({"tile_anim_counter", Text(int32_t(tile_anim_counter))});
    values.push_back({"player_anim_counter", Text(int32_t(player_anim_counter))});
    // A grid is kept as one hash, so a changed tile shows up without saying which tile it was.
    values.push_back({"grid0", HashText(HashBytes(tile_grids[0], sizeof tile_grids[0]))});
    values.push_back({"grid1", HashText(HashBytes(tile_grids[1], sizeof tile_grids[1]))});
    return values;
}

static std::string noted_sounds;
// The panning last set, which the game sets on a channel just before it
// starts a sound there.
static int panned_channel = -2, panned_left = 0, panned_right = 0;

void NoteSoundPanned(int channel, int left, int right) {
    panned_channel = channel;
    panned_left = left;
    panned_right = right;
}

// After NoteSoundPanned(3, 200, 55), a sound named "step" started on channel 3 is noted as
// "step@200,55"; on another channel it is noted as plain "step".
void NoteSoundStarted(const Mix_Chunk* sound, int channel) {
    if (!noted_sounds.empty()) noted_sounds += ' ';
    const char* name = SoundName(sound);
    noted_sounds += name ? name : "?";
    // Negative channels never match, which also keeps the -2 that stands for no panning from being
    // taken for a channel.
    if (channel >= 0 && channel == panned_channel)
        noted_sounds += "@" + std::to_string(panned_left) + "," + std::to_string(panned_right);
    // The panning is used up even when the channel differed, so a later sound cannot inherit it.
    panned_channel = -2;
}

void ClearNotedSounds() {
    noted_sounds.clear();
    panned_channel = -2;
}

FrameRecord TakeFrameRecord(int frame, const QueueQuad* quads, int quad_count) {
    FrameRecord record;
    record.frame = frame;
    record.quad_count = quad_count;
    // 1300 quads give blocks of 512, 512 and 276; a frame without quads gives no block.
    for (int first = 0; first < quad_count; first += QUADS_PER_BLOCK) {
        const int count = quad_count - first < QUADS_PER_BLOCK ? quad_count - first : QUADS_PER_BLOCK;
        record.quad_blocks.push_back(HashBytes(quads + first, sizeof(QueueQuad) * size_t(count)));
    }
    record.values = LiveValues();
    record.sounds = noted_sounds;
    ClearNotedSounds();
    return record;
}

// A line: "FRAME COUNT BLOCKS|VALUES|SOUNDS", BLOCKS comma-separated or "="
// for the same as the line before, VALUES the changed ones as name=value.
std::string FormatReferences(const std::string& run_name, const std::vector<FrameRecord>& records) {
    std::string text = "# Frame references of " + run_name + ": frame, quads and their hashes by block of " +
                       std::to_string(QUADS_PER_BLOCK) +
                       " | values changed | sounds started. Made by obrisk-references.\n";
    const FrameRecord* previous = nullptr;
    for (const FrameRecord& r : records) {
        text += std::to_string(r.frame) + ' ' + std::to_string(r.quad_count) + ' ';
        // Blocks are compared as a whole list: one changed hash writes them all out again.
        if (previous && previous->quad_blocks == r.quad_blocks) {
            text += '=';
        } else {
            for (size_t i = 0; i < r.quad_blocks.size(); ++i) text += (i ? "," : "") + HashText(r.quad_blocks[i]);
        }
        text += '|';
        bool first = true;
        for (size_t i = 0; i < r.values.size(); ++i) {
            // Needs the previous record to hold at least as many values, in the same order.
            if (previous && previous->values[i].value == r.values[i].value) continue;
            // The reader splits on spaces and at the first '=', so names may hold neither and
            // values no space; a '|' in either would end the field early.
            text += (first ? "" : " ") + r.values[i].name + '=' + r.values[i].value;
            first = false;
        }
        text += '|' + r.sounds + '\n';
        previous = &r;
    }
    return text;
}

static bool ParseLine(const std::string& line, const FrameRecord* previous, FrameRecord& r) {
    const size_t bar1 = line.find('|');
    // Without this test a missing first bar would wrap npos + 1 to 0 and search the line from its
    // start.
    const size_t bar2 = bar1 == std::string::npos ? bar1 : line.find('|', bar1 + 1);
    if (bar2 == std::string::npos) return false;
    std::istringstream head(line.substr(0, bar1));
    std::string blocks;
    if (!(head >> r.frame >> r.quad_count)) return false;
    // This fails harmlessly on a frame without quads, where the field may be empty: `blocks` stays
    // empty and so does the list.
    head >> blocks;
    if (blocks == "=") {
        if (!previous) return false;
        r.quad_blocks = previous->quad_blocks;
    } else {
        std::istringstream list(blocks);
        std::string hash;
        while (std::getline(list, hash, ','))
            r.quad_blocks.push_back(uint32_t(std::strtoul(hash.c_str(), nullptr, 16)));
    }
    // Starts from the full values of the line before, so that each record is complete although its
    // line names only the changes.
    if (previous) r.values = previous->values;
    std::istringstream changed(line.substr(bar1 + 1, bar2 - bar1 - 1));
    std::string pair;
    while (changed >> pair) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos) return false;
        const std::string name = pair.substr(0, equals), value = pair.substr(equals + 1);
        bool known = false;
        for (FrameValue& v : r.values)
            if (v.name == name) {
                v.value = value;
                known = true;
            }
        // On the first line every name is new, so the order of the file becomes the order of the
        // values.
        if (!known) r.values.push_back({name, value});
    }
    r.sounds = line.substr(bar2 + 1);
    return true;
}

bool ReadReferences(const std::string& path, std::vector<FrameRecord>& records, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    records.clear();
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's real place in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        FrameRecord r;
        if (!ParseLine(line, records.empty() ? nullptr : &records.back(), r)) {
            error = path + ":" + std::to_string(number) + ": not a frame reference line";
            return false;
        }
        records.push_back(std::move(r));
    }
    // CheckFrameRecord and FinishFrameCheck call back() on the reference, which needs at least one
    // record.
    if (records.empty()) {
        error = path + ": holds no frame";
        return false;
    }
    return true;
}

std::string DescribeDifference(const FrameRecord& reference, const FrameRecord& now) {
    std::string what;
    for (size_t i = 0; i < reference.values.size() || i < now.values.size(); ++i) {
        const bool in_reference = i < reference.values.size(), in_now = i < now.values.size();
        const std::string& name = in_reference ? reference.values[i].name : now.values[i].name;
        const std::string was = in_reference ? reference.values[i].value : "(none)";
        const std::string is = in_now ? now.values[i].value : "(none)";
        // Once the names at an index differ, the values after it no longer line up, so this is
        // reported alone and any differences found so far are dropped.
        if (in_now && in_reference && now.values[i].name != name)
            return "value " + std::to_string(i) + " is " + now.values[i].name + ", the reference has " + name;
        // The comparison is of text, so floats must agree in all nine digits, and 0 and -0 count
        // as different.
        if (was != is) what += "; " + name + " was " + was + ", now " + is;
    }
    if (reference.quad_count != now.quad_count)
        what += "; quads: " + std::to_string(reference.quad_count) + " in the reference, now " +
                std::to_string(now.quad_count);
    for (size_t b = 0; b < reference.quad_blocks.size() && b < now.quad_blocks.size(); ++b) {
        if (reference.quad_blocks[b] == now.quad_blocks[b]) continue;
        const int first = int(b) * QUADS_PER_BLOCK;
        // For block 1 with 700 quads in the reference and 900 now, this names quads 512 to 699,
        // those that both frames have.
        const int last = std::min(first + QUADS_PER_BLOCK, std::min(reference.quad_count, now.quad_count)) - 1;
        what += "; quads " + std::to_string(first) + " to " + std::to_string(last) + " differ";
        break;
    }
    if (reference.sounds != now.sounds) what += "; sounds were [" + reference.sounds + "], now [" + now.sounds + "]";
    // Each part begins with "; ", so the first two characters are cut off.
    return what.empty() ? what : what.substr(2);
}

std::string RunNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name that is just ".run" is kept, so the result does not become empty.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0) name.resize(name.size() - 4);
    return name;
}

bool StartFrameCheck(FrameCheck& check, const std::string& run_name, const std::string& reference_path,
                     std::string& error) {
    check.run_name = run_name;
    check.checked = 0;
    return ReadReferences(reference_path, check.reference, error);
}

std::string CheckFrameRecord(FrameCheck& check, const FrameRecord& record) {
    if (check.checked >= check.reference.size())
        return check.run_name + ": frame " + std::to_string(record.frame) + " is past the reference's last frame " +
               std::to_string(check.reference.back().frame);
    // The cursor moves on before anything is compared, so after a mismatch the next record meets
    // the next reference frame.
    const FrameRecord& reference = check.reference[check.checked++];
    if (reference.frame != record.frame)
        return check.run_name + ": frame " + std::to_string(record.frame) + " came where the reference has frame " +
               std::to_string(reference.frame);
    const std::string what = DescribeDifference(reference, record);
    if (what.empty()) return what;
    return check.run_name + ": frame " + std::to_string(record.frame) + " differs from the reference: " + what;
}

std::string FinishFrameCheck(const FrameCheck& check) {
    // This counts the records compared, whether or not they agreed; differences are told only by
    // CheckFrameRecord.
    if (check.checked == check.reference.size()) return "";
    return check.run_name + ": the run ended after " + std::to_string(check.checked) +
           " frames; the reference goes on to frame " + std::to_string(check.reference.back().frame);
}
