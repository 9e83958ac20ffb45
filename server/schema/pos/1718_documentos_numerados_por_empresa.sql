-- A stock count, a pre-count, a production, a card administrator and a cheque (received or issued)
-- are numbered within their company (1, 2, 3...), the number their windows show as "Código" and their
-- searches take: the stock documents had taken their own 14-digit key as that number, which no one
-- types, and the others were left with none, shown empty. The database numbers a new one (the person
-- register's trigger function, under its lock); those that took their key, or have none, are numbered
-- now after the company's highest real number, in the order they were made.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('contagem_estoque', 'con_cd_codigo_externo', 'con_cd_empresa', 'con_cd_contagem_estoque'),
      ('pre_contagem', 'prc_cd_codigo_externo', 'prc_cd_empresa', 'prc_cd_pre_contagem'),
      ('producao', 'prd_cd_codigo_externo', 'prd_cd_empresa', 'prd_cd_prd'),
      ('administradora', 'adm_cd_codigo_externo', 'adm_cd_empresa', 'adm_cd_administradora'),
      ('cheque_receber', 'chr_cd_codigo_externo', 'chr_cd_empresa', 'chr_cd_cheque'),
      ('cheque_pagar', 'chp_cd_codigo_externo', 'chp_cd_empresa', 'chp_cd_chequepagar')) AS v(tabela, coluna, escopo, chave)
  LOOP
    PERFORM public.cria_gatilho_codigo_externo(t.tabela, t.coluna, t.escopo);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I, %I)',
                   t.tabela || '_codigo_externo_idx', t.tabela, t.escopo, t.coluna);
    EXECUTE format(
      'WITH reais AS ('
      '  SELECT %3$I AS empresa, COALESCE(MAX(%2$I), 0) AS ultimo FROM public.%1$I'
      '   WHERE %2$I IS NOT NULL AND %2$I > 0 AND %2$I <> %4$I GROUP BY %3$I'
      '), novos AS ('
      '  SELECT d.%4$I AS chave,'
      '         COALESCE(r.ultimo, 0) + row_number() OVER (PARTITION BY d.%3$I ORDER BY d.%4$I) AS numero'
      '    FROM public.%1$I d LEFT JOIN reais r ON r.empresa IS NOT DISTINCT FROM d.%3$I'
      '   WHERE d.%2$I IS NULL OR d.%2$I <= 0 OR d.%2$I = d.%4$I'
      ') UPDATE public.%1$I d SET %2$I = n.numero FROM novos n WHERE d.%4$I = n.chave',
      t.tabela, t.coluna, t.escopo, t.chave);
  END LOOP;
END
$$;
