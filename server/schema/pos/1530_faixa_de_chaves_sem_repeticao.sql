-- A range of keys draws exactly the keys it was asked for. It drew them again, up to five times,
-- while other sessions' draws came between its own (its keys were not consecutive): under
-- contention a range of 1,000,000 took 5,000,000 keys from a sequence every company shares. The
-- program takes the keys as the list they are answered in, consecutive or not.
CREATE OR REPLACE FUNCTION public.set_range_generator(seq text, n integer)
 RETURNS TABLE(retorno text)
 LANGUAGE plpgsql
AS $function$
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  IF n > 100000 THEN
    RAISE EXCEPTION 'Uma faixa de chaves tem no máximo 100000 chaves; foram pedidas %.', n USING ERRCODE = '54000';
  END IF;
  RETURN QUERY
    SELECT array_to_json(array_agg(k ORDER BY k))::text
      FROM (SELECT nextval(seq::regclass) AS k FROM generate_series(1, n)) chaves;
END
$function$;
