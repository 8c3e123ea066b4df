-- The single rows of a fresh log database.

INSERT INTO user_profile(app_runs, share_map, facebook_autopost, rated_app, congratsShown,
                         mpoints_center_suggested, outdoor, gps_on, volume_progress,
                         metric_system, language, timezone)
VALUES (0, 1, 0, 0, 0, 0, 1, 1, 80, -1, NULL, NULL);

INSERT INTO music(current_playing, artist_id, artist_name, playlist_id, playlist_name,
                  is_album, shuffle_albums, last_modified)
VALUES (0, NULL, NULL, NULL, NULL, 0, 0, NULL);

INSERT INTO fb_data(fb_id, fb_name, e_mail, birthday) VALUES (NULL, NULL, NULL, NULL);
