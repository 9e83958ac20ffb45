-- Rows without a scope (no network) are numbered through the index as well: "scope IS NULL" does not
-- fix the index's first column for the planner as "scope = value" does, so ordering by the code
-- alone sorted every row without a scope, for each row numbered (a bulk insert of products without a
-- network grew with the square of the rows already there). Ordering by the scope first lets the
-- backward index scan stop at its first entry in both cases.
CREATE OR REPLACE FUNCTION public.numera_codigo_externo() RETURNS trigger
LANGUAGE plpgsql SET enable_seqscan = off AS $$
DECLARE
  coluna text := TG_ARGV[0];
  escopo text := TG_ARGV[1];
  linha jsonb := to_jsonb(NEW);
  valor integer := (linha ->> escopo)::integer;
  proximo bigint;
BEGIN
  IF linha ->> coluna IS NOT NULL THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME), COALESCE(valor, 0));
  -- The highest code as the index's last entry of the scope: one entry read, not the scope's rows.
  EXECUTE format('SELECT %1$I FROM %2$I.%3$I WHERE %4$s AND %1$I IS NOT NULL ORDER BY %5$I DESC, %1$I DESC LIMIT 1',
                 coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME,
                 CASE WHEN valor IS NULL THEN format('%I IS NULL', escopo) ELSE format('%I = $1', escopo) END,
                 escopo)
     INTO proximo USING valor;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, COALESCE(proximo, 0) + 1));
END
$$;
