-- The times the server alone keeps (its sessions, registrations, key draws, saves' identities, a
-- password's change) are instants, compared with now() by whichever server and clock reads them: a
-- request's clock is its company's state (usa_relogio_da_empresa), a server's own work keeps the
-- database's zone. Kept without a zone, a time written on one clock read hours off on the other (a
-- session used on São Paulo's clock looked three hours older to a server on UTC). Rows written before
-- are read in this session's zone, the database's, as the server's own work wrote them.
ALTER TABLE sigilo.empresa_registro ALTER COLUMN reg_ts_registro TYPE timestamptz,
  ALTER COLUMN reg_ts_registro SET DEFAULT now();
ALTER TABLE sigilo.chave_contagem ALTER COLUMN chc_ts_hora TYPE timestamptz;
ALTER TABLE sigilo.chave_contagem_minuto ALTER COLUMN chm_ts_minuto TYPE timestamptz;
ALTER TABLE sigilo.chave_faixa ALTER COLUMN chf_ts_entrega TYPE timestamptz,
  ALTER COLUMN chf_ts_entrega SET DEFAULT now();
-- The saves' identities come in a later file on a new database: made here first as that file makes
-- them but with an instant, so its own CREATE ... IF NOT EXISTS finds the table made.
CREATE TABLE IF NOT EXISTS sigilo.pedido_gravado (
  red_cd_rede bigint NOT NULL,
  usu_cd_usuario bigint NOT NULL,
  ped_ds_pedido text NOT NULL,
  ped_ts_gravado timestamptz NOT NULL DEFAULT now(),
  ped_nr_codificacao smallint NOT NULL DEFAULT 0,
  ped_bl_resposta bytea,
  PRIMARY KEY (red_cd_rede, usu_cd_usuario, ped_ds_pedido)
);
ALTER TABLE sigilo.pedido_gravado ALTER COLUMN ped_ts_gravado TYPE timestamptz;
ALTER TABLE sigilo.sessao ALTER COLUMN ses_ts_uso TYPE timestamptz;
ALTER TABLE sigilo.usuario_credencial ALTER COLUMN cre_dt_alteracao TYPE timestamptz;
ALTER TABLE sigilo.usuario_credencial_cancelamento ALTER COLUMN cre_dt_alteracao TYPE timestamptz;
