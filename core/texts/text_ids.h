// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace texts {

// The numbers of the text table (text_table.cpp), named for what each text says or is for. The
// core reports its outcomes by these numbers, which is why they live with the texts rather than
// with a window.

inline constexpr int IDS_BLANK = 131;  // a single space: clears the status line
inline constexpr int IDS_PORT_OPEN_FAILED = 132;

// Gimbal states 0 to 3.
inline constexpr int IDS_GIMBAL_INITIALIZING = 133;
inline constexpr int IDS_GIMBAL_RUNNING = 134;
inline constexpr int IDS_GIMBAL_STOPPED = 135;
inline constexpr int IDS_GIMBAL_PAUSED = 136;

inline constexpr int IDS_CONDITIONS_NOT_SATISFIED = 137;
inline constexpr int IDS_COMMUNICATION_LOST = 138;
inline constexpr int IDS_PARAMETER_UPLOADING = 139;
inline constexpr int IDS_PARAMETER_UPLOAD_OK = 140;
inline constexpr int IDS_PARAMETER_DOWNLOADING = 141;
inline constexpr int IDS_PARAMETER_DOWNLOAD_OK = 142;

inline constexpr int IDS_ENTERING_FIRMWARE_UPGRADE_MODE = 143;
inline constexpr int IDS_FIRMWARE_UPGRADE_OK = 144;
inline constexpr int IDS_FIRMWARE_UPGRADING = 145;
inline constexpr int IDS_DEVICE_TYPE_ERROR = 146;
inline constexpr int IDS_FIRMWARE_UPGRADE_STEP_ERROR = 147;

// A command is pending.
inline constexpr int IDS_SAVING_TO_FLASH = 148;
inline constexpr int IDS_SENDING_GIMBAL_RUN = 149;
inline constexpr int IDS_SENDING_GIMBAL_STOP = 150;
inline constexpr int IDS_MOTOR_CALIBRATION_RUNNING = 151;
inline constexpr int IDS_SENDING_TEST3 = 152;
inline constexpr int IDS_GIMBAL_ANGLE_CALIBRATION_RUNNING = 153;
inline constexpr int IDS_SENDING_TEST1 = 155;
inline constexpr int IDS_SENDING_TEST2 = 156;
inline constexpr int IDS_SENDING_CAMERA_PHOTO = 157;
inline constexpr int IDS_SENDING_CAMERA_VIDEO = 158;
inline constexpr int IDS_SENDING_CAMERA_ZOOM_IN = 159;
inline constexpr int IDS_SENDING_CAMERA_ZOOM_OUT = 160;
inline constexpr int IDS_SENDING_CAMERA_ZOOM_STOP = 161;
inline constexpr int IDS_SENDING_CAMERA_FOCUS = 162;
inline constexpr int IDS_GYRO_CALIBRATION_RUNNING = 163;

// A command is acknowledged.
inline constexpr int IDS_GIMBAL_RUN_OK = 164;
inline constexpr int IDS_GIMBAL_RUN_FAILED = 165;
inline constexpr int IDS_GIMBAL_STOP_OK = 166;
inline constexpr int IDS_GIMBAL_STOP_FAILED = 167;
inline constexpr int IDS_SAVE_TO_FLASH_OK = 168;
inline constexpr int IDS_SAVE_TO_FLASH_FAILED = 169;
inline constexpr int IDS_MOTOR_CALIBRATION_OK = 170;
inline constexpr int IDS_MOTOR_CALIBRATION_FAILED = 171;
inline constexpr int IDS_TEST3_OK = 172;
inline constexpr int IDS_TEST3_FAILED = 173;
inline constexpr int IDS_GIMBAL_ANGLE_CALIBRATION_OK = 174;
inline constexpr int IDS_GIMBAL_ANGLE_CALIBRATION_FAILED = 175;
inline constexpr int IDS_GYRO_CALIBRATION_OK = 178;
inline constexpr int IDS_GYRO_CALIBRATION_FAILED = 179;
inline constexpr int IDS_TEST1_OK = 180;
inline constexpr int IDS_TEST1_FAILED = 181;
inline constexpr int IDS_TEST2_OK = 182;
inline constexpr int IDS_TEST2_FAILED = 183;
inline constexpr int IDS_CAMERA_PHOTO_OK = 184;
inline constexpr int IDS_CAMERA_PHOTO_FAILED = 185;
inline constexpr int IDS_CAMERA_VIDEO_OK = 186;
inline constexpr int IDS_CAMERA_VIDEO_FAILED = 187;
inline constexpr int IDS_CAMERA_ZOOM_IN_OK = 188;
inline constexpr int IDS_CAMERA_ZOOM_IN_FAILED = 189;
inline constexpr int IDS_CAMERA_ZOOM_OUT_OK = 190;
inline constexpr int IDS_CAMERA_ZOOM_OUT_FAILED = 191;
inline constexpr int IDS_CAMERA_ZOOM_STOP_OK = 192;
inline constexpr int IDS_CAMERA_ZOOM_STOP_FAILED = 193;
inline constexpr int IDS_CAMERA_FOCUS_OK = 194;
inline constexpr int IDS_CAMERA_FOCUS_FAILED = 195;

// Button captions that change at run time.
inline constexpr int IDS_START_UPGRADE = 196;
inline constexpr int IDS_STOP_UPGRADE = 197;
inline constexpr int IDS_OPEN_PORT = 198;
inline constexpr int IDS_CLOSE_PORT = 199;

// Confirmation boxes: caption and question.
inline constexpr int IDS_MOTOR_CALIBRATION_CAPTION = 200;
inline constexpr int IDS_MOTOR_CALIBRATION_QUESTION = 201;
inline constexpr int IDS_GIMBAL_ANGLE_CALIBRATION_CAPTION = 204;
inline constexpr int IDS_GIMBAL_ANGLE_CALIBRATION_QUESTION = 205;
inline constexpr int IDS_GYRO_CALIBRATION_CAPTION = 208;
inline constexpr int IDS_GYRO_CALIBRATION_QUESTION = 209;

// Tool tips of parameter fields.
inline constexpr int IDS_ROLL_MAX_POWER_TIP = 210;
inline constexpr int IDS_PITCH_MAX_POWER_TIP = 211;
inline constexpr int IDS_YAW_MAX_POWER_TIP = 212;
inline constexpr int IDS_TEMPERATURE_KP_TIP = 213;
inline constexpr int IDS_TEMPERATURE_KI_TIP = 214;
inline constexpr int IDS_TEMPERATURE_KD_TIP = 215;
inline constexpr int IDS_TEMPERATURE_DP_TIP = 216;
inline constexpr int IDS_TEMPERATURE_TARGET_TIP = 217;
inline constexpr int IDS_TEMPERATURE_MAX_POWER_TIP = 218;
inline constexpr int IDS_ROLL_TRACK_KD_TIP = 219;
inline constexpr int IDS_PITCH_TRACK_KD_TIP = 220;
inline constexpr int IDS_YAW_TRACK_KD_TIP = 221;
inline constexpr int IDS_ROLL_ANGLE_COMPENSATION_TIP = 222;
inline constexpr int IDS_PITCH_ANGLE_COMPENSATION_TIP = 223;
inline constexpr int IDS_YAW_ANGLE_COMPENSATION_TIP = 224;
inline constexpr int IDS_ROLL_TRACK_KP_TIP = 225;
inline constexpr int IDS_PITCH_TRACK_KP_TIP = 226;
inline constexpr int IDS_YAW_TRACK_KP_TIP = 227;

// The AUX commands, pending and acknowledged.
inline constexpr int IDS_SENDING_CAMERA_AUX1 = 234;
inline constexpr int IDS_SENDING_CAMERA_AUX2 = 235;
inline constexpr int IDS_SENDING_CAMERA_AUX3 = 236;
inline constexpr int IDS_CAMERA_AUX1_OK = 237;
inline constexpr int IDS_CAMERA_AUX1_FAILED = 238;
inline constexpr int IDS_CAMERA_AUX2_OK = 239;
inline constexpr int IDS_CAMERA_AUX2_FAILED = 240;
inline constexpr int IDS_CAMERA_AUX3_OK = 241;
inline constexpr int IDS_CAMERA_AUX3_FAILED = 242;

inline constexpr int IDS_ROLL_TRACK_KI_TIP = 243;
inline constexpr int IDS_PITCH_TRACK_KI_TIP = 244;
inline constexpr int IDS_YAW_TRACK_KI_TIP = 245;

inline constexpr int IDS_OPEN_PARAMETER_FILE_OK = 246;

// The two advanced calibrations: acknowledgements, pending text, caption and question.
inline constexpr int IDS_ACC_ADVANCED_CALIBRATION_OK = 247;
inline constexpr int IDS_ACC_ADVANCED_CALIBRATION_FAILED = 248;
inline constexpr int IDS_ACC_ADVANCED_CALIBRATION_RUNNING = 249;
inline constexpr int IDS_ACC_ADVANCED_CALIBRATION_CAPTION = 250;
inline constexpr int IDS_ACC_ADVANCED_CALIBRATION_QUESTION = 251;
inline constexpr int IDS_GYRO_ADVANCED_CALIBRATION_RUNNING = 252;
inline constexpr int IDS_GYRO_ADVANCED_CALIBRATION_OK = 253;
inline constexpr int IDS_GYRO_ADVANCED_CALIBRATION_FAILED = 254;
inline constexpr int IDS_GYRO_ADVANCED_CALIBRATION_CAPTION = 255;
inline constexpr int IDS_GYRO_ADVANCED_CALIBRATION_QUESTION = 256;

inline constexpr int IDS_SAVE_PARAMETER_FILE_FAILED = 257;
inline constexpr int IDS_OPEN_PARAMETER_FILE_FAILED = 258;
inline constexpr int IDS_FILE_TYPE_NOT_SUPPORTED = 260;
inline constexpr int IDS_FIRMWARE_FILE_NOT_FOUND = 261;

// Why a port could not be opened, beneath "Port Open Failed !"; each %s is filled in at run time.
inline constexpr int IDS_PORT_MISSING = 262;
inline constexpr int IDS_PORT_BUSY = 263;
inline constexpr int IDS_PORT_BUSY_BY = 264;  // %s: who holds it, "picocom (pid 812)"
inline constexpr int IDS_PORT_NOT_PERMITTED = 265;
inline constexpr int IDS_PORT_NOT_PERMITTED_JOIN = 266;  // %s: the device's group
inline constexpr int IDS_PORT_STALE_LOCK = 267;          // %s: the lock file's owner, then its path
inline constexpr int IDS_PORT_SYSTEM_ERROR = 268;        // %s: the system's error text

// The open port's device has gone and is awaited; it has come back and the download starts again.
inline constexpr int IDS_PORT_LOST_WAITING = 269;
inline constexpr int IDS_PORT_RECONNECTED = 270;

// The live plot window: its title, the titles of its stacked plots (one per signal group), its
// controls, and the state of a telemetry recording.
inline constexpr int IDS_LIVE_PLOT_TITLE = 271;
inline constexpr int IDS_PLOT_GROUP_ATTITUDE = 272;
inline constexpr int IDS_PLOT_GROUP_COMMON_GYRO = 273;
inline constexpr int IDS_PLOT_GROUP_ACCELEROMETER = 274;
inline constexpr int IDS_PLOT_GROUP_STATUS_GYRO = 275;
inline constexpr int IDS_PLOT_GROUP_ANGLES = 276;
inline constexpr int IDS_PLOT_GROUP_POWERS = 277;
inline constexpr int IDS_PLOT_GROUP_TEMPERATURE = 278;
inline constexpr int IDS_PLOT_GROUP_TEMPERATURE_OUTPUT = 279;
inline constexpr int IDS_PLOT_TIME_WINDOW = 280;
inline constexpr int IDS_PLOT_PAUSE = 281;
inline constexpr int IDS_PLOT_RESUME = 282;
inline constexpr int IDS_PLOT_AUTOMATIC_RANGE = 283;
inline constexpr int IDS_PLOT_SAVE_PICTURE = 284;
inline constexpr int IDS_PLOT_SAVE_DATA = 285;
inline constexpr int IDS_RECORDING_STATE = 286;  // %s: the file's name, the seconds, the lines
inline constexpr int IDS_RECORDING_OFF = 287;
inline constexpr int IDS_RECORDING_WRITE_FAILED = 288;
inline constexpr int IDS_PLOT_FILE_WRITE_FAILED = 289;
// Parameters changed in the window that the gimbal does not hold yet: a changed control's
// accessible description, their count (%s), and the questions before they would be lost.
inline constexpr int IDS_CHANGED_NOT_ON_GIMBAL = 290;
inline constexpr int IDS_UNSENT_CHANGES_COUNT = 291;
inline constexpr int IDS_UNSENT_CHANGES_CAPTION = 292;
inline constexpr int IDS_CLOSE_WITH_UNSENT_CHANGES = 293;
inline constexpr int IDS_UPGRADE_WITH_UNSENT_CHANGES = 294;

inline constexpr int IDS_FRAME_SENDING_NOT_STARTED = 301;

// A completed download that renewed only the record of what the gimbal holds, the window keeping
// its unsent changes (after a reconnect); how many values (%s) the gimbal holds that the window
// cannot, after a download that wrote the window's values; and their keys (%s), the status
// line's tool tip and accessible description until the line changes.
inline constexpr int IDS_DOWNLOAD_KEPT_UNSENT_CHANGES = 310;
inline constexpr int IDS_DOWNLOAD_OUT_OF_RANGE = 311;
inline constexpr int IDS_OUT_OF_RANGE_KEYS = 312;

// The parameter editor: its window, columns, filter, buttons and the comparison with a file; the
// accessible names of empty cells.
inline constexpr int IDS_PARAMETER_EDITOR_TITLE = 330;
inline constexpr int IDS_EDITOR_COLUMN_NAME = 331;
inline constexpr int IDS_EDITOR_COLUMN_KEY = 332;
inline constexpr int IDS_EDITOR_COLUMN_VALUE = 333;
inline constexpr int IDS_EDITOR_COLUMN_GIMBAL = 334;
inline constexpr int IDS_EDITOR_COLUMN_RANGE = 335;
inline constexpr int IDS_EDITOR_COLUMN_DESCRIPTION = 336;
inline constexpr int IDS_EDITOR_FILTER = 337;
inline constexpr int IDS_EDITOR_FILTER_HINT = 338;
inline constexpr int IDS_EDITOR_CHANGED_ONLY = 339;
inline constexpr int IDS_EDITOR_UNDO = 340;
inline constexpr int IDS_EDITOR_REDO = 341;
inline constexpr int IDS_REVERT_TO_GIMBAL_VALUE = 342;
inline constexpr int IDS_REVERT_ALL_TO_GIMBAL_VALUES = 343;
inline constexpr int IDS_COMPARE_WITH_FILE = 344;
inline constexpr int IDS_EDITOR_CELL_EMPTY = 345;
inline constexpr int IDS_EDITOR_NOT_DOWNLOADED = 346;
inline constexpr int IDS_COMPARE_TITLE = 347;
inline constexpr int IDS_COMPARE_COLUMN_WINDOW = 348;
inline constexpr int IDS_COMPARE_COLUMN_FILE = 349;
inline constexpr int IDS_TAKE_CHECKED = 350;
inline constexpr int IDS_COMPARE_MISSING = 351;
inline constexpr int IDS_COMPARE_UNREADABLE = 352;
inline constexpr int IDS_COMPARE_NO_DIFFERENCES = 353;
inline constexpr int IDS_COMPARE_FILE_REFUSED = 354;
inline constexpr int IDS_COMPARE_CANNOT_READ = 355;
inline constexpr int IDS_EDITOR_CLOSE = 356;
inline constexpr int IDS_COMPARE_TAKE_ROW = 357;

// Names for what the dialog layout leaves uncaptioned: the two type lists and the two frames
// without a title, as the parameter editor and gimbalctl's list name them.
inline constexpr int IDS_PARAMETER_NAME_GIMBAL_TYPE = 370;
inline constexpr int IDS_PARAMETER_NAME_CAMERA_TYPE = 371;
inline constexpr int IDS_PARAMETER_GROUP_TEMPERATURE_CONTROL = 372;
inline constexpr int IDS_PARAMETER_GROUP_TYPES = 373;

// What a parameter file held that it should not: a status line is one of the two headings with
// the counts joined by the separator; a file that holds nothing to take is refused.
inline constexpr int IDS_PARAMETER_FILE_INCOMPLETE = 374;  // %s: the counts
inline constexpr int IDS_PARAMETER_FILE_FAULTY = 375;      // %s: the counts
inline constexpr int IDS_PARAMETER_KEYS_MISSING = 376;     // %s: how many
inline constexpr int IDS_PARAMETER_KEY_MISSING = 377;
inline constexpr int IDS_PARAMETER_KEYS_UNREADABLE = 378;    // %s: how many
inline constexpr int IDS_PARAMETER_KEYS_OUT_OF_RANGE = 379;  // %s: how many
inline constexpr int IDS_PARAMETER_COUNT_SEPARATOR = 380;
inline constexpr int IDS_PARAMETER_FILE_NO_SECTION = 381;
inline constexpr int IDS_PARAMETER_FILE_NO_KNOWN_KEY = 382;
// The parameter editor's account of the last file opened: its name (%s), and a key whose value
// (%s) lay outside its range.
inline constexpr int IDS_LAST_PARAMETER_FILE = 383;
inline constexpr int IDS_PARAMETER_OUT_OF_RANGE = 384;

// What the status line says and keeps: no port open, a firmware image chosen or refused (with the
// reason), the questions before an upgrade and before a language switch that closes the port, a
// saved parameter file; the message history's window and a live value's accessible description
// while it is not current.
inline constexpr int IDS_NOT_CONNECTED = 400;
inline constexpr int IDS_FIRMWARE_CHOSEN = 401;   // %s: the image's version, then its device type
inline constexpr int IDS_FIRMWARE_REFUSED = 402;  // %s: the reason, one of the texts below
inline constexpr int IDS_IMAGE_UNREADABLE = 403;
inline constexpr int IDS_IMAGE_SHORT_HEADER = 404;
inline constexpr int IDS_IMAGE_BAD_MAGIC = 405;
inline constexpr int IDS_IMAGE_HEADER_CHECKSUM = 406;
inline constexpr int IDS_IMAGE_FORMAT_VERSION = 407;
inline constexpr int IDS_IMAGE_RESERVED_BYTES = 408;
inline constexpr int IDS_IMAGE_VERSION_ZERO = 409;
inline constexpr int IDS_IMAGE_EMPTY_PAYLOAD = 410;
inline constexpr int IDS_IMAGE_PAYLOAD_TOO_LARGE = 411;
inline constexpr int IDS_IMAGE_TRUNCATED = 412;
inline constexpr int IDS_IMAGE_TRAILING_BYTES = 413;
inline constexpr int IDS_IMAGE_PAYLOAD_CHECKSUM = 414;
inline constexpr int IDS_UPGRADE_QUESTION = 415;                  // %s: the gimbal's version, the image's
inline constexpr int IDS_UPGRADE_QUESTION_VERSION_UNKNOWN = 416;  // %s: the image's version
inline constexpr int IDS_LANGUAGE_SWITCH_CAPTION = 417;
inline constexpr int IDS_LANGUAGE_SWITCH_CLOSES_PORT = 418;
inline constexpr int IDS_SAVE_PARAMETER_FILE_OK = 419;
inline constexpr int IDS_MESSAGES_TITLE = 420;
inline constexpr int IDS_MESSAGES_COPY_ALL = 421;
inline constexpr int IDS_MESSAGES_CLEAR = 422;
inline constexpr int IDS_NOT_CURRENT = 423;

// The live plot's yaw plot, where the two gyro plots' values come from (their tool tips), and the
// time span written beneath a saved picture (%s: its first and last second).
inline constexpr int IDS_PLOT_GROUP_YAW = 440;
inline constexpr int IDS_PLOT_COMMON_GYRO_SOURCE = 441;
inline constexpr int IDS_PLOT_STATUS_GYRO_SOURCE = 442;
inline constexpr int IDS_PLOT_PICTURE_SPAN = 443;

// A lock file that is no lock (a FIFO, a link, a huge or planted file): %s its owner, its path.
inline constexpr int IDS_PORT_BAD_LOCK = 470;
// The system's own ports in the port list: the note after the entry, and the question before one
// is opened (%s: the port's name, then its note).
inline constexpr int IDS_PORT_NOTE_SYSTEM_CONSOLE = 471;
inline constexpr int IDS_PORT_NOTE_NO_DEVICE = 472;
inline constexpr int IDS_OPEN_SYSTEM_PORT = 473;

// The live plot's saves and recording: a failure with the system's reason (%s).
inline constexpr int IDS_RECORDING_FAILED_BECAUSE = 500;
inline constexpr int IDS_PLOT_FILE_WRITE_FAILED_BECAUSE = 501;
// The live plot's two views, and its spectrum's controls and read-out: per curve (%s: its name,
// the sample rate, the resolution, its strongest peaks) or, with too little data (%s: its name,
// the segment's and the longest gapless stretch's seconds); the note on the sample rate's limit.
inline constexpr int IDS_PLOT_VIEW_TIME = 502;
inline constexpr int IDS_PLOT_VIEW_SPECTRUM = 503;
inline constexpr int IDS_SPECTRUM_SEGMENT = 504;
inline constexpr int IDS_SPECTRUM_LOGARITHMIC = 505;
inline constexpr int IDS_SPECTRUM_CURVE_READING = 506;
inline constexpr int IDS_SPECTRUM_TOO_LITTLE_DATA = 507;
inline constexpr int IDS_SPECTRUM_RATE_LIMIT = 508;
// The review window of a recording: its controls, what it could not read (%s: a count and the
// lines; the columns), the stretch between its cursors (%s: first and last second, its length)
// and each curve's figures there (%s: the name, the mean, the RMS, the peak-to-peak), and the
// parameters that differ from an overlaid recording's (%s: key, this value, the other's).
inline constexpr int IDS_REVIEW_OVERLAY = 509;
inline constexpr int IDS_REVIEW_EVENT_MARKS = 510;
inline constexpr int IDS_REVIEW_OVERLAY_SHIFT = 511;
inline constexpr int IDS_REVIEW_ALIGN_AT_START = 512;
inline constexpr int IDS_REVIEW_BAD_LINES = 513;
inline constexpr int IDS_REVIEW_MISSING_COLUMNS = 514;
inline constexpr int IDS_REVIEW_NOT_A_RECORDING = 515;
inline constexpr int IDS_REVIEW_STRETCH = 516;
inline constexpr int IDS_REVIEW_CURVE_FIGURES = 517;
inline constexpr int IDS_REVIEW_GAINS_DIFFER = 518;
inline constexpr int IDS_REVIEW_GAIN_DIFFERENCE = 519;
inline constexpr int IDS_REVIEW_SAME_GAINS = 520;
inline constexpr int IDS_REVIEW_NO_PARAMETER_FILE = 521;
inline constexpr int IDS_REVIEW_HINT = 522;

}  // namespace texts
