#!/usr/bin/python3
"""Prints how Python's email package reads an abuse report, one "key: value"
a line, for the tests of the Abuse Reporting Format:

  content-type, report-type      of the whole message
  parts                          the content types of its parts, in order
  feedback <Field>               each field of the message/feedback-report part
  original-hex                   the bytes of the message/rfc822 part's
                                 content (between its blank line and the next
                                 boundary), as hexadecimal digits
"""
import email
import email.policy
import sys


def feedback_fields(part):
    payload = part.get_payload()
    if isinstance(payload, list):
        return payload[0].items() if payload else []
    return email.message_from_string(payload, policy=email.policy.compat32).items()


def original_bytes(raw, boundary):
    sections = raw.split(b"--" + boundary.encode())
    for section in sections[1:]:
        head, _, body = section.partition(b"\r\n\r\n") if b"\r\n\r\n" in section else section.partition(b"\n\n")
        if b"message/rfc822" in head.lower():
            # The line break before the next boundary belongs to it.
            if body.endswith(b"\r\n"):
                return body[:-2]
            return body[:-1] if body.endswith(b"\n") else body
    return b""


def main():
    raw = open(sys.argv[1], "rb").read()
    msg = email.message_from_bytes(raw, policy=email.policy.compat32)
    print("content-type:", msg.get_content_type())
    print("report-type:", msg.get_param("report-type") or "")
    parts = msg.get_payload() if msg.is_multipart() else []
    print("parts:", " ".join(p.get_content_type() for p in parts))
    for part in parts:
        if part.get_content_type() == "message/feedback-report":
            for name, value in feedback_fields(part):
                print("feedback", name + ":", " ".join(value.split()))
    print("original-hex:", original_bytes(raw, msg.get_boundary() or "").hex())


main()
