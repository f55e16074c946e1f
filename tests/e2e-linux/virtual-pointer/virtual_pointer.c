/* A virtual pointer on a wlroots compositor: moves to places of the output layout and clicks. */
/*
 * Usage: virtual-pointer   (the display from WAYLAND_DISPLAY)
 *
 * Reads one command a line from its input and answers each with a line: "ok" once the
 * compositor has taken it, or "error: ..." for a command it cannot run:
 *
 *   move X Y            the pointer to (X, Y) of the output layout, in logical pixels
 *   click left|right    presses and releases that button
 *
 * The pointer is one input device of the seat for as long as the program runs, so that a menu
 * opened by a click does not lose the seat's pointer when the command is done. Ends at the end
 * of its input, with 0; 1 when the compositor offers no virtual pointers or goes away.
 */
#define _POSIX_C_SOURCE 200809L

#include <limits.h>
#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

enum { MAX_OUTPUTS = 16 };

/* One output's place in the layout, as its events describe it. */
struct output {
    struct wl_output* proxy;
    int32_t x, y;
    int32_t width, height; /* the current mode, in the output's own pixels */
    int32_t scale;
    int32_t transform;
};

struct state {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* manager;
    struct output outputs[MAX_OUTPUTS];
    int output_count;
};

static void output_geometry(void* data, struct wl_output* proxy, int32_t x, int32_t y,
                            int32_t physical_width, int32_t physical_height, int32_t subpixel,
                            const char* make, const char* model, int32_t transform) {
    (void)proxy, (void)physical_width, (void)physical_height, (void)subpixel, (void)make,
        (void)model;
    struct output* output = data;
    output->x = x;
    output->y = y;
    output->transform = transform;
}

static void output_mode(void* data, struct wl_output* proxy, uint32_t flags, int32_t width,
                        int32_t height, int32_t refresh) {
    (void)proxy, (void)refresh;
    struct output* output = data;
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        output->width = width;
        output->height = height;
    }
}

static void output_done(void* data, struct wl_output* proxy) {
    (void)data, (void)proxy;
}

static void output_scale(void* data, struct wl_output* proxy, int32_t factor) {
    (void)proxy;
    struct output* output = data;
    output->scale = factor > 0 ? factor : 1;
}

static const struct wl_output_listener output_listener = {
    .geometry = output_geometry,
    .mode = output_mode,
    .done = output_done,
    .scale = output_scale,
};

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version) {
    struct state* state = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
        state->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        state->manager =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 &&
               state->output_count < MAX_OUTPUTS) {
        struct output* output = &state->outputs[state->output_count++];
        output->scale = 1;
        /* Version 2 tells the scale. */
        output->proxy =
            wl_registry_bind(registry, name, &wl_output_interface, version < 2 ? version : 2);
        wl_output_add_listener(output->proxy, &output_listener, output);
    }
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {
    .global = global_added,
    .global_remove = global_removed,
};

/* The layout's bounding box in logical pixels: what an absolute motion's extent spans. */
static int layout_box(const struct state* state, int32_t box[4]) {
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int i = 0; i < state->output_count; ++i) {
        const struct output* output = &state->outputs[i];
        int32_t width = output->width / output->scale, height = output->height / output->scale;
        if (output->transform % 2 == 1) { /* turned by 90 or 270 degrees */
            int32_t turned = width;
            width = height;
            height = turned;
        }
        if (width <= 0 || height <= 0)
            continue;
        left = output->x < left ? output->x : left;
        top = output->y < top ? output->y : top;
        right = output->x + width > right ? output->x + width : right;
        bottom = output->y + height > bottom ? output->y + height : bottom;
    }
    if (left > right)
        return 0;
    box[0] = left;
    box[1] = top;
    box[2] = right - left;
    box[3] = bottom - top;
    return 1;
}

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* Runs one command line; returns an error text, or NULL when it was sent. */
static const char* run(struct state* state, struct zwlr_virtual_pointer_v1* pointer, char* line) {
    char word[16], rest[2];
    long x, y;
    if (sscanf(line, "move %ld %ld %1s", &x, &y, rest) == 2) {
        int32_t box[4];
        if (!layout_box(state, box))
            return "the compositor shows no output";
        if (x < box[0] || y < box[1] || x > box[0] + box[2] || y > box[1] + box[3])
            return "the place lies outside the output layout";
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)(x - box[0]),
                                                (uint32_t)(y - box[1]), (uint32_t)box[2],
                                                (uint32_t)box[3]);
        zwlr_virtual_pointer_v1_frame(pointer);
        return NULL;
    }
    if (sscanf(line, "click %15s %1s", word, rest) == 1) {
        uint32_t button;
        if (strcmp(word, "left") == 0)
            button = BTN_LEFT;
        else if (strcmp(word, "right") == 0)
            button = BTN_RIGHT;
        else
            return "the button is left or right";
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), button, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), button, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        return NULL;
    }
    return "the commands are: move X Y, click left|right";
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "virtual-pointer: no Wayland display\n");
        return 1;
    }
    struct state state = {0};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &state);
    /* The globals, then the outputs' first events. */
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if (!state.manager) {
        fprintf(stderr, "virtual-pointer: the compositor offers no virtual pointers\n");
        wl_display_disconnect(display);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(state.manager, state.seat);

    int status = 0;
    char* line = NULL;
    size_t size = 0;
    while (getline(&line, &size, stdin) != -1) {
        const char* error = run(&state, pointer, line);
        /* A round trip: the compositor has taken the events, and the outputs are current. */
        if (wl_display_roundtrip(display) == -1) {
            fprintf(stderr, "virtual-pointer: the compositor went away\n");
            status = 1;
            break;
        }
        if (error)
            printf("error: %s\n", error);
        else
            printf("ok\n");
        fflush(stdout);
    }
    free(line);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
