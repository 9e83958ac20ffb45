-- A seeded point-of-sale shift holds the keys of its point of sale, operator, customer, card
-- administrator, order and shift, drawn past 2^31 in an old shared database: kept in 32-bit variables,
-- and with the order numbered from the shift's key, seeding failed with "integer out of range". The
-- keys are 64-bit and the shift's key is answered as one; the order takes the company's next number
-- past 900000 (an order's number is counted per company, in 32 bits), which its receipts' documents
-- repeat as before. The rest of the function is left as it was.
DO $migracao$
DECLARE
  definicao text := pg_get_functiondef('caixa.semeia_turno_pdv(integer, integer)'::regprocedure);
  nova text := definicao;
BEGIN
  nova := replace(nova, 'RETURNS integer', 'RETURNS bigint');
  nova := replace(nova, 'v_pdv integer; v_funcionario integer; v_cliente integer; v_usuario integer; v_adm integer;',
                  'v_pdv bigint; v_funcionario bigint; v_cliente bigint; v_usuario bigint; v_adm bigint;');
  nova := replace(nova, 'v_caixa integer; v_pedido integer; v_turno integer; v_banco integer;',
                  'v_caixa bigint; v_pedido bigint; v_turno integer; v_banco bigint; v_numero integer;');
  nova := replace(nova, '  INSERT INTO public.pedido (',
                  '  SELECT coalesce(max(ped_cd_numeropedido), 900000) + 1 INTO v_numero FROM public.pedido' || chr(10) ||
                  '   WHERE ped_cd_empresa = p_empresa AND ped_cd_numeropedido > 900000;' || chr(10) ||
                  '  INSERT INTO public.pedido (');
  nova := replace(nova, '(900000 + v_caixa)::text', 'v_numero::text');
  nova := replace(nova, '900000 + v_caixa', 'v_numero');
  IF strpos(nova, 'v_numero integer') = 0 OR strpos(nova, '900000 + v_caixa') > 0 OR strpos(nova, 'v_caixa integer') > 0 THEN
    RAISE EXCEPTION 'caixa.semeia_turno_pdv não tem o texto esperado';
  END IF;
  DROP FUNCTION caixa.semeia_turno_pdv(integer, integer);
  EXECUTE nova;
END
$migracao$;
