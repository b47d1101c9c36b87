#pragma once

// Writes triangle meshes as a 3DS file: the editor block with one object per mesh and, when nodes are
// given, the keyframer block that places the objects in a hierarchy. Header-only so that the engine's
// tests can build fixtures with it.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace shelfgen {

// One mesh in the file's frame (x right, y away from the viewer, z up). Triangles are wound
// counter-clockwise as seen from outside; texture coordinates have v growing upward.
struct ThreeDsObject {
    std::string name;
    std::vector<float> vertices;           // x, y, z per vertex
    std::vector<float> uvs;                // u, v per vertex, or none
    std::vector<std::uint16_t> triangles;  // three vertex indices per triangle
    std::vector<std::uint32_t> smoothing;  // one smoothing-group mask per triangle, or none
};

// A keyframer node: places the object of that name, relative to its parent node (an index into the
// node list, or -1 for the root), by a scale and then a move, both in the file's frame.
struct ThreeDsNode {
    std::string object;
    int parent = -1;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
};

class ThreeDsWriter {
  public:
    static std::vector<std::uint8_t> write(const std::vector<ThreeDsObject>& objects,
                                           const std::vector<ThreeDsNode>& nodes = {}) {
        Buffer file;
        const std::size_t main = file.begin(0x4D4D);
        file.chunkU32(0x0002, 3);  // format version
        const std::size_t editor = file.begin(0x3D3D);
        file.chunkU32(0x3D3E, 3);  // mesh version
        file.chunkF32(0x0100, 1);  // master scale
        for (const ThreeDsObject& object : objects) {
            writeObject(file, object);
        }
        file.end(editor);
        if (!nodes.empty()) {
            writeKeyframer(file, nodes);
        }
        file.end(main);
        return file.bytes;
    }

  private:
    struct Buffer {
        std::vector<std::uint8_t> bytes;

        void u8(std::uint8_t v) { bytes.push_back(v); }
        void u16(std::uint16_t v) {
            u8(static_cast<std::uint8_t>(v & 0xFF));
            u8(static_cast<std::uint8_t>(v >> 8));
        }
        void u32(std::uint32_t v) {
            u16(static_cast<std::uint16_t>(v & 0xFFFF));
            u16(static_cast<std::uint16_t>(v >> 16));
        }
        void f32(float v) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            u32(bits);
        }
        void text(const std::string& s) {
            bytes.insert(bytes.end(), s.begin(), s.end());
            u8(0);
        }
        // A chunk is its id, its whole length (header included) and its content.
        std::size_t begin(std::uint16_t id) {
            const std::size_t start = bytes.size();
            u16(id);
            u32(0);
            return start;
        }
        void end(std::size_t start) {
            const auto length = static_cast<std::uint32_t>(bytes.size() - start);
            for (int i = 0; i < 4; ++i) {
                bytes[start + 2 + i] = static_cast<std::uint8_t>(length >> (8 * i));
            }
        }
        void chunkU32(std::uint16_t id, std::uint32_t v) {
            const std::size_t c = begin(id);
            u32(v);
            end(c);
        }
        void chunkF32(std::uint16_t id, float v) {
            const std::size_t c = begin(id);
            f32(v);
            end(c);
        }
    };

    static void writeObject(Buffer& file, const ThreeDsObject& object) {
        const std::size_t block = file.begin(0x4000);
        file.text(object.name);
        const std::size_t mesh = file.begin(0x4100);

        const std::size_t vertices = file.begin(0x4110);
        file.u16(static_cast<std::uint16_t>(object.vertices.size() / 3));
        for (float v : object.vertices) {
            file.f32(v);
        }
        file.end(vertices);

        if (!object.uvs.empty()) {
            const std::size_t mapping = file.begin(0x4140);
            file.u16(static_cast<std::uint16_t>(object.uvs.size() / 2));
            for (float v : object.uvs) {
                file.f32(v);
            }
            file.end(mapping);
        }

        // The object's frame: identity axes, at the origin.
        const std::size_t matrix = file.begin(0x4160);
        const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        for (float v : identity) {
            file.f32(v);
        }
        file.end(matrix);

        const std::size_t faces = file.begin(0x4120);
        file.u16(static_cast<std::uint16_t>(object.triangles.size() / 3));
        for (std::size_t i = 0; i + 2 < object.triangles.size(); i += 3) {
            file.u16(object.triangles[i]);
            file.u16(object.triangles[i + 1]);
            file.u16(object.triangles[i + 2]);
            file.u16(0x0007);  // all three edges visible
        }
        if (!object.smoothing.empty()) {
            const std::size_t smooth = file.begin(0x4150);
            for (std::uint32_t mask : object.smoothing) {
                file.u32(mask);
            }
            file.end(smooth);
        }
        file.end(faces);

        file.end(mesh);
        file.end(block);
    }

    static void writeKeyframer(Buffer& file, const std::vector<ThreeDsNode>& nodes) {
        const std::size_t keyframer = file.begin(0xB000);
        const std::size_t header = file.begin(0xB00A);
        file.u16(5);
        file.text("MAXSCENE");
        file.u32(100);
        file.end(header);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ThreeDsNode& node = nodes[i];
            const std::size_t info = file.begin(0xB002);
            const std::size_t id = file.begin(0xB030);
            file.u16(static_cast<std::uint16_t>(i));
            file.end(id);
            const std::size_t name = file.begin(0xB010);
            file.text(node.object);
            file.u16(0);
            file.u16(0);
            file.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(node.parent)));
            file.end(name);
            const std::size_t pivot = file.begin(0xB013);
            file.f32(0);
            file.f32(0);
            file.f32(0);
            file.end(pivot);
            writeTrack(file, 0xB020, node.position);
            writeTrack(file, 0xB022, node.scale);
            file.end(info);
        }
        file.end(keyframer);
    }

    // A track with one key at frame 0.
    static void writeTrack(Buffer& file, std::uint16_t id, const float (&value)[3]) {
        const std::size_t track = file.begin(id);
        file.u16(0);  // flags
        file.u32(0);
        file.u32(0);
        file.u32(1);  // keys
        file.u32(0);  // frame
        file.u16(0);  // no spline parameters
        file.f32(value[0]);
        file.f32(value[1]);
        file.f32(value[2]);
        file.end(track);
    }
};

}  // namespace shelfgen
