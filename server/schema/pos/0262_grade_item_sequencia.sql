-- The items of a grade take their keys from the table's sequence from now on: "highest key plus one",
-- computed inside the INSERT, gave two workstations saving grades at once the same key, and a row written
-- with the sequence's key later met one that had taken it first. Rows written before took such keys, so the
-- sequence starts past them.
DO $$
DECLARE
  maior bigint;
BEGIN
  SELECT max(gri_cd_gri) INTO maior FROM public.grade_item;
  IF maior IS NOT NULL THEN
    PERFORM setval('public.grade_item_gri_cd_gri_seq',
                   greatest(maior, (SELECT last_value FROM public.grade_item_gri_cd_gri_seq)));
  END IF;
END
$$;
