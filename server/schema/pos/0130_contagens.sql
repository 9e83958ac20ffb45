-- Stock counts and pre-counts: their searches, the sums a conversion of pre-counts reads, and the rules
-- that keep a count's stock and NF-e from being taken twice.

CREATE OR REPLACE VIEW public.pesquisa_contagem_estoque AS
SELECT c.con_cd_contagem_estoque AS codigo, c.con_cd_codigo_externo AS codexterno, c.con_ds_descricao AS descricao,
       c.con_dt_datacontagem AS datacontagem, c.con_fl_status AS status,
       COALESCE(c.con_cd_nfetipoentrada, 0) AS codnfetipoentrada, COALESCE(c.con_cd_nfetiposaida, 0) AS codnfetiposaida,
       c.con_cd_empresa AS codempresa
  FROM public.contagem_estoque c;

CREATE OR REPLACE VIEW public.pesquisa_pre_contagem AS
SELECT p.prc_cd_pre_contagem AS codigo, p.prc_cd_codigo_externo AS codexterno, p.prc_ds_descricao AS descricao,
       p.prc_dt_data_pre_contagem AS dataprecontagem, p.prc_fl_status AS status,
       p.prc_cd_responsavel AS codresponsavel, r.pes_cd_codigo_externo AS codexresponsavel,
       r.pes_ds_nome AS nomeresponsavel, p.prc_cd_local_estoque AS codlocalestoque, p.prc_cd_empresa AS codempresa
  FROM public.pre_contagem p
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = p.prc_cd_responsavel;

-- One row per pre-count line; QUANTIDADEESTOQUE is the product's balance in the pre-count's location,
-- the same for every pre-count of that location, so the conversion groups by it.
CREATE OR REPLACE VIEW public.pesquisa_dados_conversao_pre_contagem_para_contagem AS
SELECT i.pri_cd_produto AS codproduto, pr.pro_cd_codigo_externo AS codigoexproduto, pr.pro_ds_nome AS nomeproduto,
       COALESCE(i.pri_vl_quantidade, 0)::float8 AS quantidade, pr.pro_cd_unidademedidasaida AS codunidadesaida,
       i.pri_cd_pre_contagem AS codprecontagem,
       COALESCE((SELECT e.est_vl_quantidade FROM public.estoque e
                  WHERE e.est_cd_produto = i.pri_cd_produto
                    AND e.est_cd_local_estoque = CASE WHEN p.prc_cd_local_estoque ~ '^[0-9]+$'
                                                      THEN p.prc_cd_local_estoque::integer END), 0)::float8
         AS quantidadeestoque,
       p.prc_cd_empresa AS codempresa
  FROM public.pre_contagem_item i
  JOIN public.pre_contagem p ON p.prc_cd_pre_contagem = i.pri_cd_pre_contagem
  JOIN public.produto pr ON pr.pro_cd_produto = i.pri_cd_produto;

CREATE INDEX IF NOT EXISTS pre_contagem_item_pre_contagem_idx ON public.pre_contagem_item (pri_cd_pre_contagem);
CREATE INDEX IF NOT EXISTS pre_contagem_empresa_idx ON public.pre_contagem (prc_cd_empresa, prc_fl_status);

-- A count's adjustment NF-e of one kind is taken once: a save that would point a count already holding an
-- NF-e of that kind at another one is refused, so two NF-e prepared from the same count cannot both be
-- saved. Clearing the mark (the NF-e deleted) stays allowed.
CREATE OR REPLACE FUNCTION public.contagem_estoque_nfe_unica() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF (COALESCE(OLD.con_cd_nfetipoentrada, 0) > 0 AND COALESCE(NEW.con_cd_nfetipoentrada, 0) > 0
      AND NEW.con_cd_nfetipoentrada <> OLD.con_cd_nfetipoentrada)
     OR (COALESCE(OLD.con_cd_nfetiposaida, 0) > 0 AND COALESCE(NEW.con_cd_nfetiposaida, 0) > 0
         AND NEW.con_cd_nfetiposaida <> OLD.con_cd_nfetiposaida) THEN
    RAISE EXCEPTION 'Esta contagem já gerou NF-e desse tipo em outra estação. Pesquise-a novamente.'
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS contagem_estoque_nfe_unica ON public.contagem_estoque;
CREATE TRIGGER contagem_estoque_nfe_unica
  BEFORE UPDATE OF con_cd_nfetipoentrada, con_cd_nfetiposaida ON public.contagem_estoque
  FOR EACH ROW EXECUTE FUNCTION public.contagem_estoque_nfe_unica();

-- The initial stock is generated once per company: a second count in "G" (two workstations generating at
-- once) is refused by the table. Databases that already hold two keep them and go without the index.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM public.contagem_estoque WHERE con_fl_status = 'G'
                  GROUP BY con_cd_empresa HAVING count(*) > 1) THEN
    CREATE UNIQUE INDEX IF NOT EXISTS contagem_estoque_inicial_unica
      ON public.contagem_estoque (con_cd_empresa) WHERE con_fl_status = 'G';
  END IF;
END
$$;
