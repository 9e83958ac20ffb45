-- The person register and its small registers: the relation the person joins, the search view,
-- the fee-change function, user codes numbered by the database, cascades of the detail records
-- and the one-of-a-kind rules the windows check.

-- ---- user codes (CODIGOEXTERNO) ----
-- The next code within the row's scope (network or company), under a lock on (table, scope) so two
-- workstations never take the same one. A code the program sets itself is kept.
CREATE OR REPLACE FUNCTION public.numera_codigo_externo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  coluna text := TG_ARGV[0];
  escopo text := TG_ARGV[1];
  linha jsonb := to_jsonb(NEW);
  proximo bigint;
BEGIN
  IF linha ->> coluna IS NOT NULL THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME),
                                COALESCE((linha ->> escopo)::integer, 0));
  EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I WHERE %I IS NOT DISTINCT FROM $1',
                 coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME, escopo)
     INTO proximo USING (linha ->> escopo)::integer;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, proximo));
END
$$;

DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('pessoa', 'pes_cd_codigo_externo', 'pes_cd_rede'),
      ('funcao', 'fuc_cd_codigo_externo', 'fuc_cd_rede'),
      ('setor', 'set_cd_codigo_externo', 'set_cd_codempresa'),
      ('tags', 'tag_cd_codigo_externo', 'tag_cd_empresa'),
      ('prazo', 'pra_cd_codigo_externo', 'pra_cd_empresa')) AS v(tabela, coluna, escopo)
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', t.tabela || '_codigo_externo', t.tabela);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON public.%I FOR EACH ROW '
                   'EXECUTE FUNCTION public.numera_codigo_externo(%L, %L)',
                   t.tabela || '_codigo_externo', t.tabela, t.coluna, t.escopo);
  END LOOP;
END
$$;

-- ---- detail records go with their person ----
-- A person is really deleted, and its identity, role and address records with it; documents that
-- point at the person keep their own restricting references, so a person in use is refused.
DO $$
DECLARE
  d record;
BEGIN
  FOR d IN SELECT * FROM (VALUES
      ('pessoa_juridica', 'pju_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('pessoa_fisica', 'pfi_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('pessoa_fisica_simples', 'pfs_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('cliente', 'cli_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('fornecedor', 'for_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('funcionario', 'fun_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('pessoa_transportadora', 'ptr_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('pessoa_endereco', 'end_cd_pessoa', 'pessoa', 'pes_cd_pessoa'),
      ('cliente_prazo', 'clp_cd_cliente', 'cliente', 'cli_cd_cliente')) AS v(tabela, coluna, pai, chave)
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = d.tabela || '_' || d.coluna || '_fk') THEN
      -- Rows left without their parent by earlier versions would stop the constraint.
      EXECUTE format('DELETE FROM public.%I t WHERE t.%I IS NOT NULL AND NOT EXISTS '
                     '(SELECT 1 FROM public.%I p WHERE p.%I = t.%I)', d.tabela, d.coluna, d.pai, d.chave, d.coluna);
      EXECUTE format('ALTER TABLE public.%I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES public.%I (%I) '
                     'ON DELETE CASCADE', d.tabela, d.tabela || '_' || d.coluna || '_fk', d.coluna, d.pai, d.chave);
    END IF;
  END LOOP;
END
$$;

-- ---- one of a kind ----
-- Each rule becomes a unique index where the data already keeps it; an installation holding older
-- duplicates keeps working (the windows read the first match) until they are cleaned.
DO $$
DECLARE
  r record;
  limpo boolean;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('prazo_padrao_unico', 'prazo', 'pra_cd_empresa, pra_cd_formapagamento, pra_cd_avistaaprazo',
       'pra_fl_padrao = ''S'''),
      ('pessoa_endereco_principal_unico', 'pessoa_endereco', 'end_cd_pessoa', 'end_fl_endereco_principal'),
      ('pessoa_juridica_pessoa_unico', 'pessoa_juridica', 'pju_cd_pessoa', 'true'),
      ('pessoa_fisica_pessoa_unico', 'pessoa_fisica', 'pfi_cd_pessoa', 'true'),
      ('pessoa_fisica_simples_pessoa_unico', 'pessoa_fisica_simples', 'pfs_cd_pessoa', 'true'),
      ('cliente_pessoa_unico', 'cliente', 'cli_cd_pessoa', 'true'),
      ('fornecedor_pessoa_unico', 'fornecedor', 'for_cd_pessoa', 'true'),
      ('funcionario_pessoa_unico', 'funcionario', 'fun_cd_pessoa', 'true'),
      ('pessoa_transportadora_pessoa_unico', 'pessoa_transportadora', 'ptr_cd_pessoa', 'true'))
      AS v(nome, tabela, colunas, condicao)
  LOOP
    CONTINUE WHEN to_regclass('public.' || r.nome) IS NOT NULL;
    EXECUTE format('SELECT NOT EXISTS (SELECT 1 FROM public.%I WHERE %s GROUP BY %s HAVING count(*) > 1)',
                   r.tabela, r.condicao, r.colunas) INTO limpo;
    IF limpo THEN
      EXECUTE format('CREATE UNIQUE INDEX %I ON public.%I (%s) WHERE %s', r.nome, r.tabela, r.colunas, r.condicao);
    END IF;
  END LOOP;
END
$$;

-- ---- the principal address of each person, as the person record joins it ----
CREATE OR REPLACE VIEW public.pessoaenderecoprincipal AS
SELECT e.end_cd_pessoa AS codigopessoa,
       e.end_ds_logradouro AS logradouro,
       e.end_ds_complementoendereco AS complementoendereco,
       e.end_ds_cep AS cep,
       e.end_cd_numero AS numero,
       e.end_ds_bairro AS bairro,
       e.end_cd_municipio AS codmunicipio,
       m.mun_ds_municipio AS municipio,
       COALESCE(NULLIF(e.end_ds_uf, ''), m.mun_ds_uf) AS uf,
       e.end_cd_pais AS codpais,
       p.pai_ds_nome AS nomepais,
       e.end_cd_rota AS codrota,
       r.rot_ds_rota AS rota,
       r.rot_tx_descricao AS descricaorota
  FROM public.pessoa_endereco e
  LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio
  LEFT JOIN auxiliares.paises p ON p.pai_cd_pais = e.end_cd_pais
  LEFT JOIN public.rota r ON r.rot_cd_rota = e.end_cd_rota
 WHERE e.end_fl_endereco_principal;

-- ---- the person search ----
-- One row per person. TELEFONES holds every phone without blanks, so a typed number matches
-- wherever it is kept; TAGS is the person's tag text as the program writes it (names and commas).
CREATE OR REPLACE VIEW public.pesquisapessoa AS
SELECT p.pes_cd_pessoa AS codigo,
       p.pes_cd_codigo_externo AS codigoexterno,
       p.pes_ds_nome AS nome,
       j.pju_ds_cnpj AS cnpj,
       f.pfi_ds_cpf AS cpf,
       p.pes_ds_telefone1 AS telefone,
       p.pes_ds_celular1 AS celular,
       p.pes_ds_email AS email,
       p.pes_cd_rede AS rede,
       p.pes_fl_ativo AS ativa,
       COALESCE(p.pes_fl_cliente, 'N') AS tipocliente,
       COALESCE(f.pfi_ds_fantasia_apelido, '') AS fantasia,
       COALESCE(j.pju_ds_razaosocial, '') AS razao,
       replace(concat_ws(' ', p.pes_ds_telefone1, p.pes_ds_telefone2, p.pes_ds_celular1, p.pes_ds_celular2), ' ', '')
         AS telefones,
       COALESCE(p.pes_fl_fornecedor, 'N') AS tipofornecedor,
       COALESCE(p.pes_fl_funcionario, 'N') AS tipofuncionario,
       COALESCE(p.pes_fl_fabricante, 'N') AS tipofabricante,
       COALESCE(p.pes_fl_transportador, 'N') AS tipotransportador,
       'N'::varchar(1) AS excluido,
       COALESCE(p.pes_tx_tag, '') AS tags
  FROM public.pessoa p
  LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa
  LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa;

-- ---- the clients whose monthly fee and annuity data may be changed together ----
CREATE OR REPLACE FUNCTION public.pesquisaalteracaomensalidadeanuidade(p_empresa integer)
RETURNS TABLE (codigo integer, codigoexterno integer, nomepessoa varchar, tipopessoa varchar, codpessoa integer,
               geramensalidade varchar, diamesmensalidade integer, valormensalidade numeric,
               geraanuidade varchar, mesvencimentoanuidade integer, diamesanuidade integer, valoranuidade numeric)
LANGUAGE sql STABLE AS $$
  SELECT c.cli_cd_cliente, p.pes_cd_codigo_externo, p.pes_ds_nome::varchar, p.pes_fl_tipopessoa::varchar,
         p.pes_cd_pessoa, COALESCE(c.cli_fl_geramensalidade, 'N')::varchar, c.cli_cd_diamesmensalidade,
         c.cli_vl_valormensalidade, COALESCE(c.cli_fl_geraanuidade, 'N')::varchar, c.cli_cd_mes_vencimento_anuidade,
         c.cli_cd_dia_mes_anuidade, c.cli_vl_valor_anuidade
    FROM public.cliente c
    JOIN public.pessoa p ON p.pes_cd_pessoa = c.cli_cd_pessoa
   WHERE p.pes_cd_rede = (SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa)
     AND COALESCE(p.pes_fl_ativo, 'S') = 'S'
   ORDER BY p.pes_cd_codigo_externo
$$;

-- ---- the company's CFOP list: the national rows with the company's overrides ----
CREATE OR REPLACE FUNCTION public.atualizacfopcliente(p_empresa integer)
RETURNS TABLE (codigo integer, tipo varchar, movimentaestoque varchar, cfop varchar, descricao text,
               observacao text, iddestino integer, alteraestoque varchar, tipooperacao varchar,
               naturezaoperacao varchar, desativavaloraproxtributo varchar)
LANGUAGE sql STABLE AS $$
  SELECT c.cfo_cd_cfop, c.cfo_fl_tipo::varchar, COALESCE(o.cfp_fl_movimenta_estoque, c.cfo_fl_movimenta_estoque)::varchar,
         c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, c.cfo_tx_observacoes, c.cfo_cd_iddest,
         COALESCE(o.cfp_fl_altera_estoque, c.cfo_fl_altera_estoque)::varchar, c.cfo_fl_tipooperacao::varchar,
         o.cfp_ds_natureza_operacao::varchar, COALESCE(o.cfp_fl_desativa_vl_aprox_tributos, 'N')::varchar
    FROM auxiliares.cfop c
    LEFT JOIN public.cfop_cliente o ON o.cfp_cd_cfop = c.cfo_cd_cfop AND o.cfp_cd_empresa = p_empresa
   ORDER BY c.cfo_ds_cfop
$$;

-- The CFOP register's search: every national CFOP with the company's override state.
CREATE OR REPLACE FUNCTION public.pesquisacfopcliente(p_empresa integer)
RETURNS TABLE (codigo integer, movimentaestoque varchar, cfop varchar, descricao text, padrao varchar, tipo varchar)
LANGUAGE sql STABLE AS $$
  SELECT c.cfo_cd_cfop, COALESCE(o.cfp_fl_movimenta_estoque, c.cfo_fl_movimenta_estoque)::varchar,
         c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text,
         CASE WHEN o.cfp_cd_cfp IS NULL THEN 'S' ELSE 'N' END::varchar, c.cfo_fl_tipo::varchar
    FROM auxiliares.cfop c
    LEFT JOIN public.cfop_cliente o ON o.cfp_cd_cfop = c.cfo_cd_cfop AND o.cfp_cd_empresa = p_empresa
   ORDER BY c.cfo_ds_cfop
$$;
