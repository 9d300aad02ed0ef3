/*
 * Turns songs written as tables into looping clips. DayMusic and NightMusic each fill a Song and
 * hand it to Render, which converts beats to seconds, lays down pad, bass, optional ticks and
 * melody, then adds the echo and sets the peak. Play wraps its notes, so a tail that passes the
 * end of the clip sounds over its start and the loop has no gap.
 */
#include "engine/audio/synth/music.h"

#include <vector>

#include "engine/audio/synth/tone.h"

namespace engine::synth {

namespace {

constexpr int kBeatsPerBar = 4;

struct Note {
    double beat;   // from the start of the loop
    double beats;  // held
    int midi;
};

// How a loop sounds: its harmony bar by bar, its tune, and the voices that play them.
struct Song {
    const char* name;
    double bpm;
    // The number of entries sets the length of the loop.
    std::vector<std::vector<int>> chords;  // one per bar
    // Needs an entry for each chord, since Render reads both lists with the same bar index.
    std::vector<int> bassRoots;            // one per bar
    int bassNotesPerBar;
    std::vector<Note> melody;
    Tone pad, bass, lead;  // frequency and timing are filled in per note
    bool offbeatTicks;
    double echoBeats;
    float echoFeedback;
};

// The voice is taken by value, so filling in time and pitch leaves the song's template as it was
// for the next note.
void Play(AudioClip& clip, Tone voice, double start, double held, int midi) {
    voice.start = start;
    voice.held = held;
    voice.frequency = NoteFrequency(midi);
    AddTone(clip, voice, true);
}

std::shared_ptr<const AudioClip> Render(const Song& song) {
    double beat = 60.0 / song.bpm;
    double bar = beat * kBeatsPerBar;
    // Eight bars at 104 bpm come to 8 * 4 * 60 / 104, about 18.5 s; at 76 bpm about 25.3 s.
    AudioClip clip = Silence(song.name, bar * static_cast<double>(song.chords.size()));
    for (std::size_t b = 0; b < song.chords.size(); ++b) {
        double barStart = bar * static_cast<double>(b);
        for (int note : song.chords[b]) Play(clip, song.pad, barStart, bar, note);
        // Two notes a bar at 104 bpm are 1.15 s apart and held for 0.92 s; the shortened hold
        // leaves room for the release, so repeated notes stay distinct.
        double bassLength = bar / song.bassNotesPerBar;
        for (int i = 0; i < song.bassNotesPerBar; ++i)
            Play(clip, song.bass, barStart + bassLength * i, bassLength * 0.8, song.bassRoots[b]);
        // Ticks fall halfway between beats. Each has its own seed, counted from 1 through the
        // loop, so the noise differs from tick to tick. AddNoise does not wrap, but a tick lasts
        // only 0.04 s and the last one starts half a beat before the end.
        for (int i = 0; song.offbeatTicks && i < kBeatsPerBar; ++i)
            AddNoise(clip, barStart + beat * (i + 0.5), 0.01, 0.05f, {0.002f, 0.01f, 0.5f, 0.03f},
                     0.1f, static_cast<std::uint32_t>(b * kBeatsPerBar + i + 1));
    }
    for (const Note& n : song.melody) Play(clip, song.lead, n.beat * beat, n.beats * beat, n.midi);
    // Must follow all the notes, because AddEcho repeats what the clip holds at that moment. With
    // a feedback of 0.2 the three echoes have 0.2, 0.04 and 0.008 of the original level.
    if (song.echoFeedback > 0) AddEcho(clip, song.echoBeats * beat, song.echoFeedback, 3);
    return Finish(std::move(clip), 0.8f);
}

// Notes given bar by bar: bar index, beat within the bar, beats held, note.
std::vector<Note> Tune(std::initializer_list<std::initializer_list<double>> notes) {
    std::vector<Note> out;
    for (auto n : notes) {
        auto it = n.begin();
        // The numbers are read by position, so each inner list must hold all four.
        double barIndex = it[0], beatInBar = it[1], held = it[2];
        // {1, 1.5, 0.5, 74} becomes beat 1 * 4 + 1.5 = 5.5, held for half a beat, note 74.
        out.push_back({barIndex * kBeatsPerBar + beatInBar, held, static_cast<int>(it[3])});
    }
    return out;
}

}  // namespace

// Every call synthesizes the loop anew and returns a separate clip, so keep the result rather than
// calling this for each playback.
std::shared_ptr<const AudioClip> DayMusic() {
    // C, A minor, F, G twice over, the second time turning through D minor.
    Song song{
        "day music",
        104,
        {{60, 64, 67},
         {57, 60, 64},
         {57, 60, 65},
         {55, 59, 62},
         {60, 64, 67},
         {57, 60, 64},
         {57, 62, 65},
         {55, 59, 62}},
        {48, 45, 41, 43, 48, 45, 38, 43},
        2,
        Tune({{0, 0, 1, 76},   {0, 1, 1, 79},     {0, 2, 0.5, 81},   {0, 2.5, 0.5, 79},
              {0, 3, 1, 76},   {1, 0, 1.5, 72},   {1, 1.5, 0.5, 74}, {1, 2, 2, 76},
              {2, 0, 1, 69},   {2, 1, 1, 72},     {2, 2, 1, 74},     {2, 3, 1, 72},
              {3, 0, 1, 71},   {3, 1, 1, 74},     {3, 2, 2, 79},     {4, 0, 1, 79},
              {4, 1, 0.5, 76}, {4, 1.5, 0.5, 79}, {4, 2, 1, 81},     {4, 3, 1, 79},
              {5, 0, 1, 76},   {5, 1, 1, 72},     {5, 2, 2, 69},     {6, 0, 1, 74},
              {6, 1, 1, 77},   {6, 2, 1, 81},     {6, 3, 1, 77},     {7, 0, 1, 79},
              {7, 1, 1, 74},   {7, 2, 1, 71},     {7, 3, 1, 74}}),
        {0, 0, 0, 0, 0.1f, {0.25f, 0.4f, 0.8f, 0.5f}, {1, 0.3f, 0.1f}},
        {0, 0, 0, 0, 0.35f, {0.01f, 0.2f, 0.5f, 0.1f}, {1, 0.5f, 0.2f}},
        {0, 0, 0, 0, 0.22f, {0.01f, 0.3f, 0.4f, 0.3f}, {1, 0.5f, 0.25f, 0.12f}},
        true,
        0.75,
        0.2f,
    };
    return Render(song);
}

std::shared_ptr<const AudioClip> NightMusic() {
    // A minor, F, C, G, then A minor, F, D minor and E leading home; slow and sparse.
    Song song{
        "night music",
        76,
        {{57, 60, 64},
         {53, 57, 60},
         {55, 60, 64},
         {55, 59, 62},
         {57, 60, 64},
         {53, 57, 60},
         {53, 57, 62},
         {56, 59, 64}},
        {45, 41, 48, 43, 45, 41, 38, 40},
        1,
        Tune({{0, 0, 1.5, 76}, {0, 2, 2, 81}, {1, 0, 1, 84}, {1, 1, 1, 81},   {1, 2, 2, 77},
              {2, 0, 1, 76},   {2, 1, 1, 79}, {2, 2, 2, 84}, {3, 0, 1.5, 86}, {3, 2, 1, 83},
              {3, 3, 1, 79},   {4, 0, 1, 81}, {4, 1, 1, 84}, {4, 2, 2, 88},   {5, 0, 1, 86},
              {5, 1, 1, 84},   {5, 2, 2, 81}, {6, 0, 1, 77}, {6, 1, 1, 81},   {6, 2, 2, 86},
              {7, 0, 1, 83},   {7, 1, 1, 80}, {7, 2, 2, 76}}),
        {0, 0, 0, 0, 0.09f, {0.8f, 0.5f, 0.8f, 1.0f}, {1, 0, 0.11f, 0, 0.04f}},
        {0, 0, 0, 0, 0.3f, {0.05f, 0.5f, 0.6f, 0.4f}, {1, 0.25f}},
        {0, 0, 0, 0, 0.16f, {0.005f, 0.4f, 0.25f, 0.6f}, {1, 0.35f, 0.12f, 0.05f}},
        false,
        0.75,
        0.35f,
    };
    // The pad's slow attack and 1 s release let each chord rise under the tail of the one before,
    // across the seam as well.
    return Render(song);
}

}  // namespace engine::synth
