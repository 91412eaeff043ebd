/* Stand-ins for libpng and libjpeg, which Debian does not build for MinGW.
 * JUCE's PNG and JPEG loaders link to these: a PNG decode or encode fails at
 * once (no read or write struct), a JPEG decode fails in its header through
 * the caller's error handler, and a JPEG encode consumes its rows and writes
 * nothing. Only the memory that JUCE takes from a JPEG struct's memory
 * manager is real, since JUCE uses it before it looks for an error. */
#include <stdio.h>
#include <stdlib.h>
#include <setjmp.h>

#include <png.h>
#include <jpeglib.h>

/* ---- PNG: no struct is ever made, so nothing else is ever reached. ---- */

png_structp png_create_read_struct (png_const_charp version, png_voidp errorPtr, png_error_ptr errorFn, png_error_ptr warnFn)
{
    (void) version; (void) errorPtr; (void) errorFn; (void) warnFn;
    /* Every argument is ignored, the error and warning callbacks included, so none of them is ever
       called from here; null is the only result. */
    return NULL;
}

/* The encode side gets no struct either, whatever version string is passed. */
png_structp png_create_write_struct (png_const_charp version, png_voidp errorPtr, png_error_ptr errorFn, png_error_ptr warnFn)
{
    (void) version; (void) errorPtr; (void) errorFn; (void) warnFn;
    return NULL;
}

/* Even when given a struct, no info struct is made. */
png_infop png_create_info_struct (png_const_structrp png) { (void) png; return NULL; }
void png_destroy_read_struct (png_structpp png, png_infopp info, png_infopp endInfo) { (void) png; (void) info; (void) endInfo; }
void png_destroy_write_struct (png_structpp png, png_infopp info) { (void) png; (void) info; }
png_voidp png_get_io_ptr (png_const_structrp png) { (void) png; return NULL; }
/* Answers null for every input, as png_get_io_ptr does. */
jmp_buf* png_set_longjmp_fn (png_structrp png, png_longjmp_ptr fn, size_t size) { (void) png; (void) fn; (void) size; return NULL; }
void png_set_read_fn (png_structrp png, png_voidp io, png_rw_ptr fn) { (void) png; (void) io; (void) fn; }
void png_set_write_fn (png_structrp png, png_voidp io, png_rw_ptr fn, png_flush_ptr flush) { (void) png; (void) io; (void) fn; (void) flush; }
void png_set_error_fn (png_structrp png, png_voidp errorPtr, png_error_ptr errorFn, png_error_ptr warnFn) { (void) png; (void) errorPtr; (void) errorFn; (void) warnFn; }
void png_read_info (png_structrp png, png_inforp info) { (void) png; (void) info; }
void png_read_image (png_structrp png, png_bytepp image) { (void) png; (void) image; }
void png_read_end (png_structrp png, png_inforp info) { (void) png; (void) info; }
void png_write_info (png_structrp png, png_const_inforp info) { (void) png; (void) info; }
void png_write_rows (png_structrp png, png_bytepp rows, png_uint_32 count) { (void) png; (void) rows; (void) count; }
void png_write_end (png_structrp png, png_inforp info) { (void) png; (void) info; }
void png_set_strip_16 (png_structrp png) { (void) png; }
void png_set_expand (png_structrp png) { (void) png; }
void png_set_gray_to_rgb (png_structrp png) { (void) png; }
void png_set_packing (png_structrp png) { (void) png; }
void png_set_add_alpha (png_structrp png, png_uint_32 filler, int flags) { (void) png; (void) filler; (void) flags; }
void png_set_shift (png_structrp png, png_const_color_8p bits) { (void) png; (void) bits; }
void png_set_sBIT (png_const_structrp png, png_inforp info, png_const_color_8p bits) { (void) png; (void) info; (void) bits; }
/* Zero means no chunk is reported valid, whatever the flag. */
png_uint_32 png_get_valid (png_const_structrp png, png_const_inforp info, png_uint_32 flag) { (void) png; (void) info; (void) flag; return 0; }

/* Returns 0 without writing through any of the output pointers, so they keep the values the caller
   left in them. */
png_uint_32 png_get_IHDR (png_const_structrp png, png_const_inforp info, png_uint_32* width, png_uint_32* height,
                          int* bitDepth, int* colourType, int* interlace, int* compression, int* filter)
{
    (void) png; (void) info; (void) width; (void) height; (void) bitDepth; (void) colourType;
    (void) interlace; (void) compression; (void) filter;
    return 0;
}

/* Also 0 with nothing written: no transparency data is reported. */
png_uint_32 png_get_tRNS (png_const_structrp png, png_inforp info, png_bytep* alpha, int* count, png_color_16p* colour)
{
    (void) png; (void) info; (void) alpha; (void) count; (void) colour;
    return 0;
}

/* Header values given for an encode are dropped. */
void png_set_IHDR (png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height, int bitDepth,
                   int colourType, int interlace, int compression, int filter)
{
    (void) png; (void) info; (void) width; (void) height; (void) bitDepth; (void) colourType;
    (void) interlace; (void) compression; (void) filter;
}

/* ---- JPEG: a memory manager that keeps a list of its blocks. ---- */

struct Block
{
    /* Header at the start of each allocation; the caller's bytes follow it directly. */
    struct Block* next;
};

struct Pool
{
    struct jpeg_memory_mgr manager; /* first, so that cinfo->mem is the pool */
    /* Head of a singly linked list of every block handed out, newest first; empty after calloc,
       and emptied again by destroyPool. */
    struct Block* blocks;
};

/* Serves alloc_small and alloc_large alike and ignores the pool id: every block joins one list,
   and none is freed before the whole pool is destroyed. */
static void* allocate (j_common_ptr cinfo, int poolId, size_t size)
{
    struct Pool* pool = (struct Pool*) cinfo->mem;
    /* One calloc holds both the header and the request, all zeroed; a 40-byte request asks for
       sizeof (struct Block) plus 40. */
    struct Block* block = (struct Block*) calloc (1, sizeof (struct Block) + size);
    (void) poolId;

    if (block == NULL)
        abort(); /* as libjpeg's own allocator does through error_exit, with no handler to return to */

    block->next = pool->blocks;
    pool->blocks = block;
    /* The address just past the header; destroyPool later frees the block through that header. */
    return block + 1;
}

/* Builds the row array from separate blocks: with rows 3 and samplesPerRow 10 it makes four, one
   holding 3 row pointers and three holding 10 samples each, and sets each pointer to its row. */
static JSAMPARRAY allocateRows (j_common_ptr cinfo, int poolId, JDIMENSION samplesPerRow, JDIMENSION rows)
{
    JSAMPARRAY array = (JSAMPARRAY) allocate (cinfo, poolId, rows * sizeof (JSAMPROW));

    for (JDIMENSION row = 0; row < rows; ++row)
        array[row] = (JSAMPROW) allocate (cinfo, poolId, samplesPerRow * sizeof (JSAMPLE));

    return array;
}

/* calloc leaves the manager's other function pointers null and the block list empty; only the
   three allocation hooks are filled in. */
static void createPool (j_common_ptr cinfo)
{
    struct Pool* pool = (struct Pool*) calloc (1, sizeof (struct Pool));

    if (pool == NULL)
        abort();

    pool->manager.alloc_small = allocate;
    pool->manager.alloc_large = allocate;
    pool->manager.alloc_sarray = allocateRows;
    /* allocate and destroyPool cast this pointer back to the pool. */
    cinfo->mem = &pool->manager;
}

/* Frees each block, then the pool, and clears cinfo->mem, so a second destroy on the same struct
   returns at the null check. */
static void destroyPool (j_common_ptr cinfo)
{
    struct Pool* pool = (struct Pool*) cinfo->mem;

    if (pool == NULL)
        return;

    while (pool->blocks != NULL)
    {
        struct Block* next = pool->blocks->next;
        free (pool->blocks);
        pool->blocks = next;
    }

    free (pool);
    cinfo->mem = NULL;
}

/* Sets up only the memory manager; neither the version nor the struct size is checked. */
void jpeg_CreateDecompress (j_decompress_ptr cinfo, int version, size_t structSize)
{
    (void) version; (void) structSize;
    createPool ((j_common_ptr) cinfo);
}

void jpeg_CreateCompress (j_compress_ptr cinfo, int version, size_t structSize)
{
    (void) version; (void) structSize;
    createPool ((j_common_ptr) cinfo);
}

void jpeg_destroy_decompress (j_decompress_ptr cinfo) { destroyPool ((j_common_ptr) cinfo); }
void jpeg_destroy_compress (j_compress_ptr cinfo) { destroyPool ((j_common_ptr) cinfo); }

/* Goes straight to the caller's error_exit, which libjpeg expects never to return; if it does
   return, the header read reports itself suspended. */
int jpeg_read_header (j_decompress_ptr cinfo, boolean requireImage)
{
    (void) requireImage;
    cinfo->err->error_exit ((j_common_ptr) cinfo);
    return JPEG_SUSPENDED;
}

void jpeg_calc_output_dimensions (j_decompress_ptr cinfo) { (void) cinfo; }
/* Decompression never starts, and jpeg_read_scanlines below delivers no rows. */
boolean jpeg_start_decompress (j_decompress_ptr cinfo) { (void) cinfo; return FALSE; }
boolean jpeg_finish_decompress (j_decompress_ptr cinfo) { (void) cinfo; return FALSE; }
boolean jpeg_resync_to_restart (j_decompress_ptr cinfo, int desired) { (void) cinfo; (void) desired; return FALSE; }

JDIMENSION jpeg_read_scanlines (j_decompress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count)
{
    (void) cinfo; (void) rows; (void) count;
    return 0;
}

void jpeg_set_defaults (j_compress_ptr cinfo) { (void) cinfo; }
void jpeg_set_quality (j_compress_ptr cinfo, int quality, boolean baseline) { (void) cinfo; (void) quality; (void) baseline; }
/* Resets the row counter that jpeg_write_scanlines advances, so each encode counts from row 0. */
void jpeg_start_compress (j_compress_ptr cinfo, boolean writeAll) { (void) writeAll; cinfo->next_scanline = 0; }
void jpeg_finish_compress (j_compress_ptr cinfo) { (void) cinfo; }

/* Takes every row offered without reading it, so next_scanline rises by count: after three calls
   of one row on a 3-row image it is 3, which lets a loop on next_scanline < image_height end. */
JDIMENSION jpeg_write_scanlines (j_compress_ptr cinfo, JSAMPARRAY rows, JDIMENSION count)
{
    (void) rows;
    cinfo->next_scanline += count;
    return count;
}
