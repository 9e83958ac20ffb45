-- The development shifts, sales and table orders are seeded by functions that kept the keys they
-- read and write (PDV, people, users, shift, order, NFC-e) as 32-bit integers: in a database whose
-- keys had passed 2^31 no shift could be seeded. They keep them as 64-bit ones now, take the company
-- and answer their key as such, and an order's number, counted per company in 32 bits, takes the
-- shift's key within a million past 900000 as before.
DO $$
DECLARE
  f record;
  definicao text;
  nova text;
BEGIN
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = 'caixa' AND p.proname LIKE 'semeia\_%' LOOP
    definicao := pg_get_functiondef(f.oid);
    nova := regexp_replace(definicao, '\m(v_(pdv|funcionario|cliente|usuario|adm|caixa|pedido|banco|rede|operador|garcom|grupo|produto|nfce))\s+integer\M',
                           '\1 bigint', 'g');
    nova := regexp_replace(nova, '\m(p_empresa)\s+integer\M', '\1 bigint', 'g');
    nova := replace(nova, E'\n RETURNS integer\n', E'\n RETURNS bigint\n');
    nova := replace(nova, '900000 + v_caixa', '900000 + v_caixa % 1000000');
    CONTINUE WHEN nova = definicao;
    EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
    EXECUTE nova;
  END LOOP;
END
$$;
