#pragma once
// Where scene objects and components live. They are allocated one after another from large
// blocks of their own, so what one car (or any template) is made of lies packed together in
// creation order instead of being scattered among its meshes' vertex arrays, strings and lists:
// a frame that walks hundreds of cars then touches far fewer memory pages and lines per car.
// Freed space is kept per size and used again by the next object of that size.
#include <cstddef>

namespace vorin::objectheap {

// alignment: the type's, a power of two (16 for ordinary objects).
void* Allocate(std::size_t size, std::size_t alignment = 16);
void Free(void* p, std::size_t size, std::size_t alignment = 16) noexcept;

// Bytes taken from the system for objects so far (blocks are kept for reuse, never returned).
std::size_t ReservedBytes();

}  // namespace vorin::objectheap
