-- What only the cluster's superuser can take from PUBLIC in the program's database: PostgreSQL's own
-- functions that reach past a statement, and the statistics views that show other sessions and the
-- values of every company's rows. Given to the schema owner alone. And what one statement of the
-- program's roles may take of the server. Run at every start, before the server, as the superuser
-- connected to that database (scripts/run and the test fixture do):
--   psql -v dono=OWNER -v papeis=PROGRAM_ROLE,PRE_LOGIN_ROLE -f server/privilegios.sql DATABASE
-- The server refuses to start while the program's roles may still call them, or have no bounds.
\set ON_ERROR_STOP on

-- Settings (a session's company or time-out), other sessions (their end, their statements, their
-- locks), the server's files, the large objects, locks held past the request, the sequences' values
-- of every company, and the functions that run a query text of their own, which the statement check
-- cannot read.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure),
       format('GRANT EXECUTE ON FUNCTION %s TO %I', p.oid::regprocedure, :'dono')
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND (p.proname IN ('set_config', 'setval', 'pg_sequence_last_value', 'pg_terminate_backend', 'pg_cancel_backend',
                      'pg_reload_conf', 'pg_rotate_logfile', 'pg_promote', 'pg_switch_wal', 'pg_create_restore_point',
                      'pg_backup_start', 'pg_backup_stop', 'pg_notify', 'pg_read_file', 'pg_read_binary_file',
                      'pg_stat_file', 'pg_export_snapshot', 'pg_import_system_collations',
                      'pg_log_backend_memory_contexts', 'pg_current_logfile', 'pg_blocking_pids',
                      'pg_safe_snapshot_blocking_pids', 'pg_lock_status', 'pg_get_backend_memory_contexts',
                      'pg_stat_get_activity', 'pg_stat_get_progress_info', 'pg_stat_get_wal_receiver',
                      'pg_stat_get_wal_senders', 'pg_stat_get_subscription', 'loread', 'lowrite',
                      'query_to_xml', 'query_to_xmlschema', 'query_to_xml_and_xmlschema', 'cursor_to_xml',
                      'cursor_to_xmlschema', 'table_to_xml', 'table_to_xmlschema', 'table_to_xml_and_xmlschema',
                      'schema_to_xml', 'schema_to_xmlschema', 'schema_to_xml_and_xmlschema', 'database_to_xml',
                      'database_to_xmlschema', 'database_to_xml_and_xmlschema', 'ts_stat', 'ts_rewrite')
        OR p.proname ~ '^(lo_|pg_advisory|pg_try_advisory|pg_ls_|pg_wal_replay_|pg_stat_get_backend_|pg_stat_reset|pg_logical_|pg_replication_|pg_create_|pg_drop_replication|pg_copy_)')
\gexec

SELECT format('REVOKE SELECT ON %s FROM PUBLIC', c.oid::regclass), format('GRANT SELECT ON %s TO %I', c.oid::regclass, :'dono')
  FROM pg_class c
 WHERE c.relnamespace = 'pg_catalog'::regnamespace AND c.relkind = 'v'
   AND (c.relname LIKE 'pg\_stat%' OR c.relname LIKE 'pg\_statio%' OR c.relname IN ('pg_locks', 'pg_prepared_xacts'))
\gexec

-- The program's roles (database_sql and database_login): memory for each sort or hash a statement
-- runs, its temporary files and its time, whatever a statement asks. A statement past them fails
-- alone, with its message; the server's own time-outs per transaction come on top.
\if :{?papeis}
SELECT format('ALTER ROLE %I SET work_mem = %L', r, '16MB'),
       format('ALTER ROLE %I SET temp_file_limit = %L', r, '2GB'),
       format('ALTER ROLE %I SET statement_timeout = %L', r, '30min'),
       format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', r, '30min')
  FROM unnest(string_to_array(:'papeis', ',')) AS r
\gexec
\endif
