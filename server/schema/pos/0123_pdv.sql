-- Checkout terminals: the code users know, numbered by the database within the company; a new
-- terminal is no cash register unless said; and the settings editor's list.
SELECT public.cria_gatilho_codigo_externo('pdv', 'pdv_cd_codigo_externo', 'pdv_cd_empresa');
ALTER TABLE public.pdv ALTER COLUMN pdv_fl_caixa SET DEFAULT 'N';

CREATE OR REPLACE VIEW public.pesquisa_pdv_configuracao AS
SELECT p.pdv_cd_pdv AS codigo,
       p.pdv_cd_codigo_externo AS codexterno,
       p.pdv_ds_pdv AS nomepdv,
       COALESCE(p.pdv_fl_caixa, 'N') AS pdvcaixa,
       p.pdv_ts_ultima_alteracao AS ultimaalteracao,
       p.pdv_tx_configuracoes AS configpdv,
       p.pdv_cd_empresa AS codempresa
  FROM public.pdv p;
