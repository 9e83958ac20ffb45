-- The development sales and table orders are seeded by functions that kept the keys they read and
-- write (PDV, people, users, shift, order, NFC-e) as 32-bit integers, as the shift's did: in a
-- database whose keys had passed 2^31 none could be seeded. Every seeding function of the cash desk
-- keeps them as 64-bit ones now, and takes the company and answers its key as such.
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
    CONTINUE WHEN nova = definicao;
    EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
    EXECUTE nova;
  END LOOP;
END
$$;
