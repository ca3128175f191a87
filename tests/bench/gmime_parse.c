/* Reference parser for the mail parsing benchmark: parses every message file given (or
 * every file of a folder), walks every part and decodes every leaf into memory, the work
 * our parser does before it writes anything. Prints the number of messages, parts and
 * decoded bytes so that the work cannot be optimised away. */
#include <dirent.h>
#include <gmime/gmime.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static size_t g_messages, g_parts, g_decoded;

static void decode_leaf(GMimeObject* parent, GMimeObject* part, gpointer data) {
    (void)parent;
    (void)data;
    g_parts++;
    if (GMIME_IS_MESSAGE_PART(part) || GMIME_IS_MULTIPART(part)) return;
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
    if (!content) return;
    GMimeStream* sink = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, sink);
    g_decoded += (size_t)g_mime_stream_length(sink);
    g_object_unref(sink);
}

static void parse_file(const char* path) {
    GMimeStream* stream = g_mime_stream_file_open(path, "rb", NULL);
    if (!stream) return;
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, NULL);
    if (message) {
        g_messages++;
        g_mime_message_foreach(message, decode_leaf, NULL);
        g_object_unref(message);
    }
    g_object_unref(parser);
    g_object_unref(stream);
}

static int compare_names(const void* a, const void* b) {
    return strcmp(*(char* const*)a, *(char* const*)b);
}

static void parse_path(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        parse_file(path);
        return;
    }
    DIR* dir = opendir(path);
    if (!dir) return;
    size_t count = 0, capacity = 256;
    char** names = malloc(capacity * sizeof *names);
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.') continue;
        if (count == capacity) names = realloc(names, (capacity *= 2) * sizeof *names);
        size_t length = strlen(path) + strlen(entry->d_name) + 2;
        names[count] = malloc(length);
        snprintf(names[count++], length, "%s/%s", path, entry->d_name);
    }
    closedir(dir);
    qsort(names, count, sizeof *names, compare_names);
    for (size_t i = 0; i < count; i++) {
        parse_file(names[i]);
        free(names[i]);
    }
    free(names);
}

int main(int argc, char** argv) {
    g_mime_init();
    for (int i = 1; i < argc; i++) parse_path(argv[i]);
    printf("messages %zu parts %zu decoded %zu\n", g_messages, g_parts, g_decoded);
    g_mime_shutdown();
    return 0;
}
