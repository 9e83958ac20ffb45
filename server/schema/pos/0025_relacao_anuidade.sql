-- The clients of a company with annuities generated: one row per client that has annuity titles
-- (document type 'U') of the company, with its plan month as the lists name it, the annuity value
-- of its record now and the value of its latest annuity title. The last column is the plan month
-- as a number, for the report's month filter.
CREATE OR REPLACE FUNCTION relatorio.relacao_anuidade_gerada(p_empresa integer)
RETURNS TABLE (codexpessoa integer, nomepessoa varchar, mesvencanuidade varchar, valoranuidade numeric,
               valoranterior numeric, codpessoa integer, mesvencimento integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pes_cd_codigo_externo::integer, p.pes_ds_nome::varchar,
         (ARRAY['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
                'Outubro', 'Novembro', 'Dezembro'])[c.cli_cd_mes_vencimento_anuidade]::varchar,
         coalesce(c.cli_vl_valor_anuidade, 0)::numeric, ultimo.valor::numeric, p.pes_cd_pessoa::integer,
         c.cli_cd_mes_vencimento_anuidade::integer
    FROM public.pessoa p
    JOIN public.cliente c ON c.cli_cd_pessoa = p.pes_cd_pessoa
    JOIN LATERAL (SELECT t.tre_vl_titulo_receber AS valor
                    FROM public.titulo_receber t
                   WHERE t.tre_cd_cliente = p.pes_cd_pessoa AND t.tre_cd_empresa = p_empresa
                     AND t.tre_fl_tipodocumento = 'U' AND coalesce(t.tre_fl_status, 'A') <> 'C'
                   ORDER BY t.tre_cd_titulo_receber DESC LIMIT 1) ultimo ON true
$$;
