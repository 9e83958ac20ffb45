-- The product searches filter on the tag list split at commas (array overlap): an index on that
-- expression answers the filter and gives the planner its real selectivity, so a tag search reads
-- its first page without walking the whole product table.
CREATE INDEX IF NOT EXISTS produto_tags_idx ON public.produto USING gin (string_to_array(pro_ds_tag, ','));
