/* Reference composer for the compose benchmark: builds a multipart/mixed message with a
 * text part, one base64 attachment read from a file and a signature part, and writes it
 * to a file, the work `mkutil mail compose` does for the same description. */
#include <fcntl.h>
#include <gmime/gmime.h>
#include <stdio.h>

/* Returns a new text/plain part holding the text; the caller owns the reference and drops it at
   the end. */
static GMimeObject* text_part(const char* text) {
    GMimeTextPart* part = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_text(part, text);
    return GMIME_OBJECT(part);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: gmime_compose ATTACHMENT OUT\n");
        return 2;
    }
    g_mime_init();
    GMimeMessage* message = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, "Taro", "taro@example.org");
    /* A NULL name gives the recipient as a bare address. */
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, NULL, "hana@example.net");
    g_mime_message_set_subject(message, "A large file", NULL);

    GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
    GMimeObject* body = text_part("Here is the file.\r\n");
    g_mime_multipart_add(mixed, body);

    /* The attachment bytes come from this read-only stream; DEFAULT marks them as unencoded, and
       the base64 encoding set below is applied when the message is written. */
    GMimeStream* file = g_mime_stream_fs_open(argv[1], O_RDONLY, 0, NULL);
    if (!file) {
        fprintf(stderr, "gmime_compose: cannot open %s\n", argv[1]);
        return 1;
    }
    GMimeDataWrapper* content =
        g_mime_data_wrapper_new_with_stream(file, GMIME_CONTENT_ENCODING_DEFAULT);
    GMimePart* attachment = g_mime_part_new_with_type("application", "octet-stream");
    g_mime_part_set_content(attachment, content);
    g_mime_part_set_content_encoding(attachment, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_part_set_filename(attachment, "big.bin");
    g_mime_multipart_add(mixed, GMIME_OBJECT(attachment));

    GMimeObject* signature = text_part("Taro\r\n");
    g_mime_multipart_add(mixed, signature);
    g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));

    /* The output is created or truncated with mode 0644. */
    GMimeStream* out = g_mime_stream_fs_open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644, NULL);
    if (!out) {
        fprintf(stderr, "gmime_compose: cannot create %s\n", argv[2]);
        return 1;
    }
    /* A negative count means the write failed and sets exit status 1, but the stream is still
       flushed and every reference created here is still released first. */
    const ssize_t written = g_mime_object_write_to_stream(GMIME_OBJECT(message), NULL, out);
    g_mime_stream_flush(out);
    g_object_unref(out);
    g_object_unref(body);
    g_object_unref(signature);
    g_object_unref(content);
    g_object_unref(file);
    g_object_unref(attachment);
    g_object_unref(mixed);
    g_object_unref(message);
    g_mime_shutdown();
    return written < 0 ? 1 : 0;
}
