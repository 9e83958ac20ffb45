-- The person search by name looks at the name, the nickname of a natural person and the company
-- name of a legal one. Joining both identity tables for every person before the text could be
-- compared cost a quarter of a second over 100,000 persons; the person row now keeps a copy of
-- the other two names, kept by the database whenever an identity record changes, so the search
-- compares one table and joins only the rows it found.
ALTER TABLE public.pessoa ADD COLUMN IF NOT EXISTS pes_ds_fantasia_pesquisa varchar(60);
ALTER TABLE public.pessoa ADD COLUMN IF NOT EXISTS pes_ds_razao_pesquisa varchar(60);

CREATE OR REPLACE FUNCTION public.pessoa_nomes_pesquisa() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_TABLE_NAME = 'pessoa_fisica' THEN
    IF TG_OP <> 'INSERT' THEN
      UPDATE public.pessoa SET pes_ds_fantasia_pesquisa = NULL
       WHERE pes_cd_pessoa = OLD.pfi_cd_pessoa AND pes_ds_fantasia_pesquisa IS NOT NULL;
    END IF;
    IF TG_OP <> 'DELETE' THEN
      UPDATE public.pessoa SET pes_ds_fantasia_pesquisa = NEW.pfi_ds_fantasia_apelido
       WHERE pes_cd_pessoa = NEW.pfi_cd_pessoa;
    END IF;
  ELSE
    IF TG_OP <> 'INSERT' THEN
      UPDATE public.pessoa SET pes_ds_razao_pesquisa = NULL
       WHERE pes_cd_pessoa = OLD.pju_cd_pessoa AND pes_ds_razao_pesquisa IS NOT NULL;
    END IF;
    IF TG_OP <> 'DELETE' THEN
      UPDATE public.pessoa SET pes_ds_razao_pesquisa = NEW.pju_ds_razaosocial WHERE pes_cd_pessoa = NEW.pju_cd_pessoa;
    END IF;
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS pessoa_nomes_pesquisa ON public.pessoa_fisica;
CREATE TRIGGER pessoa_nomes_pesquisa AFTER INSERT OR DELETE OR UPDATE OF pfi_cd_pessoa, pfi_ds_fantasia_apelido
  ON public.pessoa_fisica FOR EACH ROW EXECUTE FUNCTION public.pessoa_nomes_pesquisa();
DROP TRIGGER IF EXISTS pessoa_nomes_pesquisa ON public.pessoa_juridica;
CREATE TRIGGER pessoa_nomes_pesquisa AFTER INSERT OR DELETE OR UPDATE OF pju_cd_pessoa, pju_ds_razaosocial
  ON public.pessoa_juridica FOR EACH ROW EXECUTE FUNCTION public.pessoa_nomes_pesquisa();

UPDATE public.pessoa p SET pes_ds_fantasia_pesquisa = f.pfi_ds_fantasia_apelido
  FROM public.pessoa_fisica f WHERE f.pfi_cd_pessoa = p.pes_cd_pessoa;
UPDATE public.pessoa p SET pes_ds_razao_pesquisa = j.pju_ds_razaosocial
  FROM public.pessoa_juridica j WHERE j.pju_cd_pessoa = p.pes_cd_pessoa;

-- The same columns as before; FANTASIA and RAZAO now come from the person row.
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
       COALESCE(p.pes_ds_fantasia_pesquisa, '') AS fantasia,
       COALESCE(p.pes_ds_razao_pesquisa, '') AS razao,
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
