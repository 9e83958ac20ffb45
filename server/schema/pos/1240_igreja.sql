-- The church's records: user codes per company, the member's relatives and activities under the
-- row rules of their member, what deleting a member, an activity or an offering type may take with
-- it, the guard against finalising a contribution twice, and the lists of the church windows.

-- ---- user codes (CODIGOEXTERNO), per company, never reused ----
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('membro', 'mem_cd_codigo_externo', 'mem_cd_empresa'),
      ('contribuicao', 'con_cd_codigo_externo', 'con_cd_empresa'),
      ('atividade', 'ati_cd_codigo_externo', 'ati_cd_empresa'),
      ('tipo_oferta', 'tip_cd_codigo_externo', 'tip_cd_empresa')) AS v(tabela, coluna, escopo)
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', t.tabela || '_codigo_externo', t.tabela);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON public.%I FOR EACH ROW '
                   'EXECUTE FUNCTION public.numera_codigo_externo(%L, %L)',
                   t.tabela || '_codigo_externo', t.tabela, t.coluna, t.escopo);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I, %I)',
                   t.tabela || '_codigo_externo_idx', t.tabela, t.escopo, t.coluna);
  END LOOP;
END
$$;

-- ---- a member's relatives and activities are its company's through the member ----
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.membro_familiar', 'P', 'mef_cd_membro', 'public.membro', 'mem_cd_membro'),
  ('public.membro_atividade', 'P', 'mea_cd_membro', 'public.membro', 'mem_cd_membro')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
CREATE INDEX IF NOT EXISTS membro_familiar_membro_idx ON public.membro_familiar (mef_cd_membro);
CREATE INDEX IF NOT EXISTS contribuicao_membro_membro_idx ON public.contribuicao_membro (com_cd_membro);
CREATE INDEX IF NOT EXISTS contribuicao_data_idx ON public.contribuicao (con_cd_empresa, con_dt_contribuicao);

-- ---- references ----
-- Relatives, activities and gift lines go with their member or contribution; an activity or an
-- offering type in use stays. Rows carried from before are not checked again (NOT VALID).
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('membro_familiar', 'mef_cd_membro', 'membro', 'mem_cd_membro', 'CASCADE'),
      ('membro_atividade', 'mea_cd_membro', 'membro', 'mem_cd_membro', 'CASCADE'),
      ('membro_atividade', 'mea_cd_atividade', 'atividade', 'ati_cd_atividade', 'RESTRICT'),
      ('contribuicao_membro', 'com_cd_contribuicao', 'contribuicao', 'con_cd_contribuicao', 'CASCADE'),
      ('contribuicao_membro', 'com_cd_tipo_oferta', 'tipo_oferta', 'tip_cd_tipo_oferta', 'RESTRICT'))
      AS v(tabela, coluna, pai, chave, regra)
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM pg_constraint WHERE conname = r.tabela || '_' || r.coluna || '_fk');
    EXECUTE format('ALTER TABLE public.%I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES public.%I (%I) '
                   'ON DELETE %s NOT VALID', r.tabela, r.tabela || '_' || r.coluna || '_fk', r.coluna, r.pai,
                   r.chave, r.regra);
  END LOOP;
END
$$;

-- A member's activity is listed once.
CREATE UNIQUE INDEX IF NOT EXISTS membro_atividade_unica ON public.membro_atividade (mea_cd_membro, mea_cd_atividade);

-- A member named in a contribution (responsible, witness or giver) stays. The contribution keeps
-- 0 or NULL where nobody is named, which a foreign key would not take: the refusal is a trigger's,
-- with the foreign-key state so that the client says the record is in use.
CREATE OR REPLACE FUNCTION public.membro_em_contribuicao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.contribuicao c
              WHERE OLD.mem_cd_membro IN (c.con_cd_responsavel, c.con_cd_testemunha1, c.con_cd_testemunha2))
     OR EXISTS (SELECT 1 FROM public.contribuicao_membro m WHERE m.com_cd_membro = OLD.mem_cd_membro) THEN
    RAISE EXCEPTION 'O membro % está em uma contribuição e não pode ser excluído.', OLD.mem_cd_codigo_externo
      USING ERRCODE = '23503';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS membro_em_contribuicao ON public.membro;
CREATE TRIGGER membro_em_contribuicao BEFORE DELETE ON public.membro
  FOR EACH ROW EXECUTE FUNCTION public.membro_em_contribuicao();

-- ---- a contribution is finalised once ----
-- Two workstations, or one from a stale list, would post its movements twice: the second batch
-- meets the first's row lock here, then sees the row finalised and is rolled back whole.
CREATE OR REPLACE FUNCTION public.contribuicao_finaliza_uma_vez() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.con_fl_situacao = 'F' AND NEW.con_fl_situacao = 'F' THEN
    RAISE EXCEPTION 'Contribuição já finalizada,não é possivel finalizar novamente!' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS contribuicao_finaliza_uma_vez ON public.contribuicao;
CREATE TRIGGER contribuicao_finaliza_uma_vez BEFORE UPDATE OF con_fl_situacao ON public.contribuicao
  FOR EACH ROW EXECUTE FUNCTION public.contribuicao_finaliza_uma_vez();

-- ---- lists of the church windows ----
-- The texts users filter on come upper-cased, as the search statements are.
CREATE OR REPLACE VIEW public.pesquisamembro AS
  SELECT m.mem_cd_membro AS codigo, m.mem_cd_empresa AS codempresa, m.mem_cd_codigo_externo AS codexterno,
         upper(m.mem_ds_nome)::varchar(60) AS nomecompleto, upper(m.mem_ds_apelido)::varchar(60) AS apelido,
         m.mem_ds_cpf AS cpf, m.mem_ds_telefone1 AS telefone1, m.mem_ds_celular1 AS celular1,
         m.mem_fl_membro AS membroigreja
    FROM public.membro m;

CREATE OR REPLACE VIEW public.pesquisacontribuicao AS
  SELECT c.con_cd_contribuicao AS codigo, c.con_cd_codigo_externo AS codexterno, c.con_cd_empresa AS codempresa,
         c.con_dt_contribuicao AS datacontribuicao, upper(c.con_ds_descricao)::varchar(100) AS descricao,
         c.con_fl_situacao AS sittuacao, c.con_vl_apresentado AS valorapresentado,
         c.con_vl_apurado AS valorapurado, COALESCE(c.con_fl_impresso, 'N')::varchar(1) AS impresso
    FROM public.contribuicao c;

-- One row per gift line; a contribution without lines still gives its header row.
CREATE OR REPLACE VIEW public.impressaocontribuicao AS
  SELECT c.con_cd_contribuicao AS codigo, c.con_cd_codigo_externo AS codexcontribuicao,
         c.con_cd_empresa AS codempresa, c.con_dt_contribuicao AS datacontribuicao,
         r.mem_ds_nome AS nomeresponsavel,
         (CASE c.con_fl_situacao WHEN 'I' THEN 'Iniciando' WHEN 'A' THEN 'Em Andamento' WHEN 'F' THEN 'Finalizado'
            ELSE 'Não Registrado' END)::varchar(30) AS situacao,
         c.con_ds_descricao AS descricao, c.con_vl_apresentado AS valorapresentado,
         c.con_vl_apurado AS valorapurado, t1.mem_ds_nome AS testemunha1, t2.mem_ds_nome AS testemunha2,
         COALESCE(gm.mem_cd_codigo_externo, 0) AS codexmembro,
         COALESCE(gm.mem_ds_nome, 'NÃO IDENTIFICADO')::varchar(60) AS nomemembro,
         t.tip_ds_descricao AS tipooferta, l.com_vl_contribuicao AS valorcontribuicao,
         l.com_cd_contribuicao_membro AS codlinha
    FROM public.contribuicao c
    LEFT JOIN public.membro r ON r.mem_cd_membro = c.con_cd_responsavel
    LEFT JOIN public.membro t1 ON t1.mem_cd_membro = c.con_cd_testemunha1
    LEFT JOIN public.membro t2 ON t2.mem_cd_membro = c.con_cd_testemunha2
    LEFT JOIN public.contribuicao_membro l ON l.com_cd_contribuicao = c.con_cd_contribuicao
    LEFT JOIN public.membro gm ON gm.mem_cd_membro = l.com_cd_membro
    LEFT JOIN public.tipo_oferta t ON t.tip_cd_tipo_oferta = l.com_cd_tipo_oferta;
