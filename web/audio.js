// SDL's browser audio plays through a ScriptProcessorNode, which browsers have deprecated (and warn
// about on every load). Where AudioWorklet is available, an output-only "script processor" is
// replaced by a stand-in with the same face (bufferSize, onaudioprocess, connect, disconnect): it
// still asks SDL for each block on the page's thread, and an AudioWorklet plays the blocks. Run
// inside the generated module, before the program opens its audio.
(function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !window.AudioWorkletNode || !Context.prototype.createScriptProcessor) {
        return;
    }
    // The worklet's side: a queue of blocks, played 128 frames at a time (silence when it runs
    // dry); it asks for the next block once less than two are queued.
    var processor = [
        "class DraughtsFeeder extends AudioWorkletProcessor {",
        "  constructor(options) {",
        "    super();",
        "    this.ahead = options.processorOptions.ahead;",
        "    this.queue = []; this.offset = 0; this.queued = 0; this.asked = false;",
        "    this.port.onmessage = (event) => { this.queue.push(event.data); this.queued += event.data[0].length; this.asked = false; };",
        "  }",
        "  process(inputs, outputs) {",
        "    const out = outputs[0];",
        "    const frames = out[0].length;",
        "    let written = 0;",
        "    while (written < frames && this.queue.length > 0) {",
        "      const block = this.queue[0];",
        "      const take = Math.min(frames - written, block[0].length - this.offset);",
        "      for (let c = 0; c < out.length; ++c) {",
        "        out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + take), written);",
        "      }",
        "      written += take; this.offset += take; this.queued -= take;",
        "      if (this.offset >= block[0].length) { this.queue.shift(); this.offset = 0; }",
        "    }",
        "    if (!this.asked && this.queued < this.ahead) { this.asked = true; this.port.postMessage(this.queued); }",
        "    return true;",
        "  }",
        "}",
        'registerProcessor("draughts-feeder", DraughtsFeeder);',
    ].join("\n");
    var modules = new WeakMap();
    function moduleOf(context) {
        if (!modules.has(context)) {
            var url = URL.createObjectURL(new Blob([processor], { type: "text/javascript" }));
            modules.set(context, context.audioWorklet.addModule(url));
        }
        return modules.get(context);
    }

    var original = Context.prototype.createScriptProcessor;
    Context.prototype.createScriptProcessor = function (bufferSize, inputs, outputs) {
        if (inputs) {
            return original.apply(this, arguments); // a capture: not used by the game
        }
        var context = this;
        var frames = bufferSize || 1024;
        var channels = outputs || 2;
        var stand = {
            bufferSize: frames,
            onaudioprocess: null,
            blocks: 0, // blocks asked of the program, for whoever checks that sound flows
            target: null,
            node: null,
            connect: function (target) {
                stand.target = target;
                if (stand.node) {
                    stand.node.connect(target);
                }
            },
            disconnect: function () {
                stand.target = null;
                stand.onaudioprocess = null;
                if (stand.node) {
                    stand.node.disconnect();
                }
            },
        };
        function nextBlock() {
            var data = [];
            for (var c = 0; c < channels; ++c) {
                data.push(new Float32Array(frames));
            }
            var outputBuffer = {
                numberOfChannels: channels,
                length: frames,
                sampleRate: context.sampleRate,
                getChannelData: function (c) {
                    return data[c];
                },
            };
            if (stand.onaudioprocess) {
                stand.onaudioprocess({ outputBuffer: outputBuffer });
                stand.blocks += 1;
            }
            return data;
        }
        moduleOf(context).then(
            function () {
                stand.node = new AudioWorkletNode(context, "draughts-feeder", {
                    numberOfInputs: 0,
                    numberOfOutputs: 1,
                    outputChannelCount: [channels],
                    processorOptions: { ahead: 2 * frames },
                });
                stand.node.port.onmessage = function () {
                    var data = nextBlock();
                    stand.node.port.postMessage(data, data.map(function (channel) {
                        return channel.buffer;
                    }));
                };
                if (stand.target) {
                    stand.node.connect(stand.target);
                }
            },
            function (error) {
                console.warn("draughts: no sound (" + error + ")");
            }
        );
        return stand;
    };
})();
