#pragma once
// Template-file components for texture scrolling on a textured quad:
//   "Quad" {"atlas", "sprite", "size": [w, h], "sortingOrder": n, "colour": [r, g, b(, a)]} draws
//     an atlas sprite on a mesh quad; a scrolled texture repeats over the sprite alone.
//   "UvAnimation" {"scrollSpeed": [x, y], "tiling": [x, y], "offset": [x, y], "repeat": true}
//     scrolls the main texture of the renderer on its object (its shared material, made its own
//     here); without "repeat" it runs once over and stops.
//   "AnimatedUVs" {"rate": [x, y], "materialIndex": 0, "textureName": "_MainTex"} moves the
//     texture offset of the renderer's own material instance at a rate per second.
//   "UVMapping" {"uvs": [[u, v] x 4], "corners": [[x, y(, z)] x 4]} gives the mesh on its object
//     one quad with these corners and texture coordinates (bottom-left, top-left, top-right,
//     bottom-right).
//   "FollowSpriteHeight" {"height": design height} keeps the node on its spot of the parent
//     sprite's picture while that sprite is stretched in height.
// Each scroll needs its renderer earlier on the same object; a missing one is refused with the node.

// Idempotent; run before a template using them is built.
void BFRegisterUvComponents();
