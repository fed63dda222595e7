// The FSOUND-style sound layer on the browser's Web Audio: one gain and stereo panner per software channel, one
// decoded buffer per sample. The page carries each sound as Ogg Opus beside its WAV name (made from data/ by the
// build), fetched after the first picture and decoded by the browser. The audio context is made inside the first
// click, tap or key, where the browser lets it run at once; until then the game is silent.
#include "sound/fsound.h"

#include <cstdlib>
#include <cstring>
#include <emscripten.h>

struct FSOUND_SAMPLE {
    int id;  // the page's sample number; 0 once freed
};

static int numchannels;
static int lasterror = FMOD_ERR_NONE;

static bool Fail(int code)
{
    lasterror = code;
    return false;
}

// The page's side: samples by number, channels by index, each channel's pending play (frequency, volume and pan
// set before it starts) and the source it plays.
EM_JS(void, WebSoundOpen, (int channels), {
    var sound = Module.sound = Module.sound || { samples: {}, next: 1, context: null, channels: [] };
    sound.channels = [];
    for (var i = 0; i < channels; i++)
        sound.channels.push({ source: null, sample: 0, rate: 1, pitch: 1, gain: 1, pan: 0, held: false, playing: false });
    // A play's frequency, volume and pan onto its nodes, once the context has made them.
    sound.apply = function(c) {
        if (!c.nodes)
            return;
        c.nodes.gain.gain.value = c.gain;
        c.nodes.panner.pan.value = c.pan;
        if (c.source)
            c.source.playbackRate.value = c.pitch;
    };
    if (sound.listening)
        return;
    sound.listening = true;
    // The events that count as the player's own gesture (a touchstart does not, its touchend does): the context
    // made or resumed inside the first of them runs at once, with no warning from the browser.
    var wake = function() {
        if (navigator.userActivation && !navigator.userActivation.isActive)
            return;
        if (!sound.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context)
                return;
            sound.context = new Context();
        }
        if (sound.context.state === "suspended")
            sound.context.resume();
    };
    ["keydown", "mousedown", "pointerup", "touchend"].forEach(function(kind) {
        window.addEventListener(kind, wake, true);
    });
});

// A sample by file name: its Ogg Opus twin fetched once the first picture is up (Module.afterFirstFrame) and
// decoded off the audio context, so that decoding needs no gesture. Its own rate, the pitch's reference, is the
// rate the Opus header says the WAV had. 0 when the page knows no such file.
EM_JS(int, WebSoundLoad, (const char* name), {
    var sound = Module.sound;
    var path = UTF8ToString(name);
    if (path.substring(0, 2) === "./")
        path = path.substring(2);
    path = path.substring(0, path.length - 4) + ".opus";
    var id = sound.next++;
    var sample = sound.samples[id] = { buffer: null, rate: 22050 };
    var decode = function() {
        fetch(path).then(function(answer) {
            if (!answer.ok)
                throw new Error(path + ": " + answer.status);
            return answer.arrayBuffer();
        }).then(function(bytes) {
            var head = new Uint8Array(bytes, 0, Math.min(bytes.byteLength, 64));
            // The first page's packet: "OpusHead", version, channels, pre-skip, then the input rate.
            var at = 27 + head[26];
            if (head.length >= at + 16 && String.fromCharCode.apply(null, head.subarray(at, at + 8)) === "OpusHead")
                sample.rate = head[at + 12] | head[at + 13] << 8 | head[at + 14] << 16 | head[at + 15] << 24;
            var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
            sound.decoder = sound.decoder || new Offline(1, 1, 48000);
            return sound.decoder.decodeAudioData(bytes);
        }).then(function(buffer) {
            sample.buffer = buffer;
        }).catch(function(problem) {
            console.log("sound not loaded: " + problem);
        });
    };
    if (Module.afterFirstFrame)
        Module.afterFirstFrame(decode);
    else
        decode();
    return id;
});

EM_JS(void, WebSoundFree, (int id), {
    var sound = Module.sound;
    for (var i = 0; i < sound.channels.length; i++) {
        var c = sound.channels[i];
        if (c.sample === id) {
            if (c.source)
                try { c.source.stop(); } catch (e) {}
            c.source = null;
            c.sample = 0;
            c.held = c.playing = false;
        }
    }
    delete sound.samples[id];
});

// Starts what the channel holds: nothing is heard before the context exists or the sample's buffer is decoded.
EM_JS(void, WebSoundStart, (int channel), {
    // source -> gain -> panner -> speakers, the nodes made once the context exists.
    var sound = Module.sound, c = sound.channels[channel], sample = sound.samples[c.sample];
    c.held = false;
    if (!sound.context || sound.context.state !== "running" || !sample || !sample.buffer) {
        c.playing = false;
        return;
    }
    if (!c.nodes) {
        var gain = sound.context.createGain(), panner = sound.context.createStereoPanner();
        gain.connect(panner);
        panner.connect(sound.context.destination);
        c.nodes = { gain: gain, panner: panner };
    }
    var source = sound.context.createBufferSource();
    source.buffer = sample.buffer;
    source.connect(c.nodes.gain);
    c.source = source;
    c.playing = true;
    source.onended = function() {
        if (c.source === source) {
            c.source = null;
            c.playing = false;
        }
    };
    Module.sound.apply(c);
    source.start();
});

EM_JS(void, WebSoundStop, (int channel), {
    var c = Module.sound.channels[channel];
    if (c.source)
        try { c.source.stop(); } catch (e) {}
    c.source = null;
    c.held = c.playing = false;
});

// Loads a new play on the channel: the sample at its own rate, full volume, centred, held until started.
EM_JS(void, WebSoundPrepare, (int channel, int id), {
    var sound = Module.sound, c = sound.channels[channel];
    if (c.source)
        try { c.source.stop(); } catch (e) {}
    c.source = null;
    c.sample = id;
    c.pitch = 1;
    c.gain = 1;
    c.pan = 0;
    c.held = true;
    c.playing = false;
    c.rate = sound.samples[id] ? sound.samples[id].rate : 22050;
});

EM_JS(void, WebSoundSet, (int channel, int what, double value), {
    var c = Module.sound.channels[channel];
    if (what == 0)
        c.pitch = value / c.rate;
    else if (what == 1)
        c.gain = value;
    else
        c.pan = value;
    Module.sound.apply(c);
});

// 1 while the channel's sound is heard, 2 while it is held before its start, else 0.
EM_JS(int, WebSoundState, (int channel), {
    var c = Module.sound.channels[channel];
    return c.held ? 2 : c.playing ? 1 : 0;
});

static bool ValidChannel(int channel)
{
    if (numchannels == 0)
        return Fail(FMOD_ERR_UNINITIALIZED);
    if (channel < 0 || channel >= numchannels)
        return Fail(FMOD_ERR_INVALID_PARAM);
    return true;
}

float FSOUND_GetVersion()
{
    return 3.75f;
}

bool FSOUND_SetMemorySystem(void*, int, void*, void*, void*)
{
    return true;
}

bool FSOUND_Stream_SetBufferSize(int)
{
    return true;
}

int FSOUND_GetError()
{
    return lasterror;
}

void FSOUND_Close()
{
    for (int i = 0; i < numchannels; i++)
        WebSoundStop(i);
    numchannels = 0;
}

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int)
{
    if (mixrate < 4000 || mixrate > 192000 || maxsoftwarechannels < 1 || maxsoftwarechannels > 1024)
        return Fail(FMOD_ERR_INVALID_PARAM);
    FSOUND_Close();
    WebSoundOpen(maxsoftwarechannels);
    numchannels = maxsoftwarechannels;
    return true;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int, int)
{
    if (numchannels == 0) {
        Fail(FMOD_ERR_UNINITIALIZED);
        return nullptr;
    }
    if (!name || strlen(name) < 4 || strcmp(name + strlen(name) - 4, ".wav") != 0) {
        Fail(FMOD_ERR_INVALID_PARAM);
        return nullptr;
    }
    auto* sample = static_cast<FSOUND_SAMPLE*>(calloc(1, sizeof(FSOUND_SAMPLE)));
    if (!sample) {
        Fail(FMOD_ERR_MEMORY);
        return nullptr;
    }
    sample->id = WebSoundLoad(name);
    return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr)
{
    if (!sptr)
        return;
    if (sptr->id)
        WebSoundFree(sptr->id);
    free(sptr);
}

bool FSOUND_Sample_SetMode(FSOUND_SAMPLE* sptr, unsigned int mode)
{
    if (!sptr || mode != FSOUND_LOOP_OFF)
        return Fail(FMOD_ERR_INVALID_PARAM);
    return true;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    return FSOUND_PlaySoundEx(channel, sptr, false);
}

int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sptr, bool startpaused)
{
    if (numchannels == 0) {
        Fail(FMOD_ERR_UNINITIALIZED);
        return -1;
    }
    if (!sptr || !sptr->id) {
        Fail(FMOD_ERR_INVALID_PARAM);
        return -1;
    }
    if (channel == FSOUND_FREE) {
        for (int i = 0; i < numchannels && channel == FSOUND_FREE; i++)
            if (WebSoundState(i) == 0)
                channel = i;
        if (channel == FSOUND_FREE) {
            Fail(FMOD_ERR_CHANNEL_ALLOC);
            return -1;
        }
    } else if (!ValidChannel(channel)) {
        return -1;
    }
    WebSoundPrepare(channel, sptr->id);
    if (!startpaused)
        WebSoundStart(channel);
    return channel;
}

bool FSOUND_SetPaused(int channel, bool paused)
{
    if (!ValidChannel(channel))
        return false;
    // The game pauses only a play it is about to start: a playing sound is stopped rather than held.
    if (paused && WebSoundState(channel) == 1)
        WebSoundStop(channel);
    if (!paused && WebSoundState(channel) == 2)
        WebSoundStart(channel);
    return true;
}

bool FSOUND_SetFrequency(int channel, int freq)
{
    if (!ValidChannel(channel))
        return false;
    if (freq <= 0)
        return Fail(FMOD_ERR_INVALID_PARAM);
    WebSoundSet(channel, 0, freq);
    return true;
}

bool FSOUND_SetVolume(int channel, int vol)
{
    if (!ValidChannel(channel))
        return false;
    vol = vol < 0 ? 0 : vol > 255 ? 255 : vol;
    WebSoundSet(channel, 1, vol / 255.0);
    return true;
}

bool FSOUND_SetPan(int channel, int pan)
{
    if (!ValidChannel(channel))
        return false;
    pan = pan < 0 ? 0 : pan > 255 ? 255 : pan;
    WebSoundSet(channel, 2, pan / 127.5 - 1.0);
    return true;
}

bool FSOUND_StopSound(int channel)
{
    if (channel == FSOUND_ALL && numchannels > 0) {
        for (int i = 0; i < numchannels; i++)
            WebSoundStop(i);
        return true;
    }
    if (!ValidChannel(channel))
        return false;
    WebSoundStop(channel);
    return true;
}

bool FSOUND_IsPlaying(int channel)
{
    if (!ValidChannel(channel))
        return false;
    return WebSoundState(channel) == 1;
}
